#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fixed_field.h"
#include "platform/dos/dos_file.h"

// A question file NAME.QUE: a 79-byte header, then question records of 1780
// bytes, nothing between and nothing after. Opened in binary mode and moved
// in by byte position.

struct QuestionFileHeader {
  FixedField<79> TagLine;  // all blanks when there is none

  static constexpr size_t kSize = 79;
  std::string to_bytes() const { return TagLine.text(); }
  static QuestionFileHeader from_bytes(const std::string& bytes);
  bool operator==(const QuestionFileHeader&) const = default;
};

struct QuestionRecord {
  FixedField<215> QuestionText;  // 1 to 3 lines, each followed by a CR (join_lines)
  int16_t AnswerCount = 0;       // 2 to 26
  FixedField<1560> Answers;      // entries "A> text", each followed by a CR
  char CorrectAnswer = 'A';      // "A".."Z"; "*" in a poll
  int16_t PointValue = 0;        // 1 to 100 in a quiz with points, else 0

  static constexpr size_t kQuestionTextAt = 0;
  static constexpr size_t kAnswerCountAt = 215;
  static constexpr size_t kAnswersAt = 217;
  static constexpr size_t kCorrectAnswerAt = 1777;
  static constexpr size_t kPointValueAt = 1778;
  static constexpr size_t kSize = 1780;

  std::string to_bytes() const;
  static QuestionRecord from_bytes(const std::string& bytes);  // kSize bytes
  bool is_poll() const { return CorrectAnswer == '*'; }
  bool operator==(const QuestionRecord&) const = default;
};
static_assert(QuestionRecord::kAnswerCountAt == QuestionRecord::kQuestionTextAt + 215);
static_assert(QuestionRecord::kAnswersAt == QuestionRecord::kAnswerCountAt + 2);
static_assert(QuestionRecord::kCorrectAnswerAt == QuestionRecord::kAnswersAt + 1560);
static_assert(QuestionRecord::kPointValueAt == QuestionRecord::kCorrectAnswerAt + 1);
static_assert(QuestionRecord::kSize == QuestionRecord::kPointValueAt + 2);

// File offset of question record k (from 1): 79 + (k - 1) * 1780.
int64_t question_position(int32_t k);
// (length - 79) \ 1780; 0 for a file shorter than 1859 bytes.
int32_t questions_in_length(int64_t length);

// An open question file. Unexpected DOS failures raise their RunError.
//
//   QuestionFile que(menu.question_file_name());            // for reading
//   QuestionFileHeader header = que.read_header();
//   QuestionRecord q;
//   for (int32_t k = 1; k <= menu.NumberOfQuestions && que.read_record(k, &q); ++k) ...
//
//   QuestionFile out = QuestionFile::create("NEW.QUE", header);  // maker
//   out.append_record(q);  // each question once it is complete
class QuestionFile {
 public:
  QuestionFile() = default;
  // Opens an existing file, for reading or read-write (kReadWrite for the
  // rewrites).
  explicit QuestionFile(const std::string& dos_name, DosAccess access = DosAccess::kRead);
  // The same with the failure given back in *error (2, 5 read-only, 19
  // write-protected, ...) instead of raised; the file is not open then.
  static QuestionFile open(const std::string& dos_name, DosAccess access, DosError* error);
  // A new file (an existing one is emptied) holding just `header`.
  static QuestionFile create(const std::string& dos_name, const QuestionFileHeader& header);
  // The same, but never over an existing file: for a name that exists (80)
  // or cannot be made, *error says why and nothing is made.
  static QuestionFile create_new(const std::string& dos_name, const QuestionFileHeader& header,
                                 DosError* error);

  bool is_open() const { return file_.is_open(); }
  int32_t count_questions() const;
  QuestionFileHeader read_header();
  // Record k (from 1). False, leaving *record alone, when the file holds no
  // whole record k. Afterwards the current position is just after it.
  bool read_record(int32_t k, QuestionRecord* record);
  // The record at the current position (after read_header: record 1), and its
  // byte position in *position when asked for (for rewrite_record_at).
  bool read_next(QuestionRecord* record, int64_t* position = nullptr);
  // Replaces the 1780 bytes at `position` (where a record was read); nothing else.
  void rewrite_record_at(int64_t position, const QuestionRecord& record);
  // Replaces bytes 0 to 78.
  void rewrite_header(const QuestionFileHeader& header);
  // Writes the record after the last whole one and returns its number.
  int32_t append_record(const QuestionRecord& record);
  void close() { file_.close(); }

 private:
  DosFile file_;
  int64_t position_ = 0;
};

// A whole new question file: header first, then each record in order.
void create_question_file(const std::string& dos_name, const QuestionFileHeader& header,
                          const std::vector<QuestionRecord>& records);

// Joins lines or answer entries, each followed by a CR (13). Store the result
// in its field, which cuts it at the field's width and pads it with blanks:
//   q.QuestionText = join_lines({"What Is 2 + 2?"});
std::string join_lines(const std::vector<std::string>& lines);
// Trailing blanks removed, then the text before each CR in turn is one line
// or entry; text after the last CR is dropped.
std::vector<std::string> split_field(const std::string& field_text);

// The letter of answer k (from 1): "A" for 1.
inline char answer_letter(int k) { return static_cast<char>(64 + k); }
// The entry of answer k: its letter, ">", a blank and the text.
std::string answer_entry(int k, const std::string& text);
// Fills Answers with the entries of the non-empty `texts` (cut at 1560) and
// sets AnswerCount to their number.
void set_answers(QuestionRecord& record, const std::vector<std::string>& texts);

// A record's AnswerCount as a damaged or hand-made file may hold it: sound
// from 1 to 26.
bool answer_count_sound(const QuestionRecord& record);
// How many letters a correct answer may be chosen from: AnswerCount when it
// is sound, else the answer entries the record really holds (at most 26).
int letters_to_choose(const QuestionRecord& record);
