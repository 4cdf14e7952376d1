/*
 * Converts question headers and records to fixed-width bytes and back, and reads and writes them
 * at computed byte offsets in a DOS file. The read methods, create, create_new and append_record
 * set the shared position_, which read_next continues from; the two rewrites leave it alone. A
 * plain open leaves it at 0, on the header, so read_header or read_record has to come before
 * read_next. The free functions below the class pack lines and answers into CR-ended text and take
 * them apart again.
 */
#include "common/question_file.h"

#include <algorithm>

#include "common/blanks.h"
#include "common/question_limits.h"
#include "platform/dos/dos_error.h"

// Both factors are widened before the multiplication, so a large k does not overflow 32 bits. A k
// of 0 would give 79 - 1780 = -1701, before the start of the file, which is why read_record turns
// away k below 1.
int64_t question_position(int32_t k) {
  return static_cast<int64_t>(QuestionFileHeader::kSize) +
         static_cast<int64_t>(k - 1) * static_cast<int64_t>(QuestionRecord::kSize);
}

int32_t questions_in_length(int64_t length) {
  if (length < static_cast<int64_t>(QuestionFileHeader::kSize)) return 0;
  // Integer division drops a partial last record: 5519 bytes give 5440 / 1780 = 3.
  return static_cast<int32_t>((length - static_cast<int64_t>(QuestionFileHeader::kSize)) /
                              static_cast<int64_t>(QuestionRecord::kSize));
}

QuestionFileHeader QuestionFileHeader::from_bytes(const std::string& bytes) {
  QuestionFileHeader header;
  header.TagLine.load(bytes.data());
  return header;
}

std::string QuestionRecord::to_bytes() const {
  std::string bytes(kSize, ' ');
  QuestionText.store(&bytes[kQuestionTextAt]);
  put_int16(&bytes[kAnswerCountAt], AnswerCount);
  Answers.store(&bytes[kAnswersAt]);
  bytes[kCorrectAnswerAt] = CorrectAnswer;
  put_int16(&bytes[kPointValueAt], PointValue);
  return bytes;
}

QuestionRecord QuestionRecord::from_bytes(const std::string& bytes) {
  QuestionRecord record;
  record.QuestionText.load(&bytes[kQuestionTextAt]);
  record.AnswerCount = get_int16(&bytes[kAnswerCountAt]);
  record.Answers.load(&bytes[kAnswersAt]);
  record.CorrectAnswer = bytes[kCorrectAnswerAt];
  record.PointValue = get_int16(&bytes[kPointValueAt]);
  return record;
}

QuestionFile::QuestionFile(const std::string& dos_name, DosAccess access) {
  DosError error;
  file_ = DosFile::open(dos_name, access, &error);
  check_dos(error, dos_name);
}

QuestionFile QuestionFile::open(const std::string& dos_name, DosAccess access, DosError* error) {
  QuestionFile que;
  que.file_ = DosFile::open(dos_name, access, error);
  return que;
}

QuestionFile QuestionFile::create(const std::string& dos_name, const QuestionFileHeader& header) {
  QuestionFile que;
  DosError error;
  que.file_ = DosFile::create(dos_name, &error);
  check_dos(error, dos_name);
  que.rewrite_header(header);
  // rewrite_header does not move position_, so it is set past the header here; otherwise read_next
  // would take the header's bytes for a record.
  que.position_ = static_cast<int64_t>(QuestionFileHeader::kSize);
  return que;
}

QuestionFile QuestionFile::create_new(const std::string& dos_name, const QuestionFileHeader& header,
                                      DosError* error) {
  QuestionFile que;
  que.file_ = DosFile::create_new(dos_name, error);
  // Without an open file no header may be written; the caller learns the reason from *error.
  if (*error != kDosOk) return que;
  que.rewrite_header(header);
  que.position_ = static_cast<int64_t>(QuestionFileHeader::kSize);
  return que;
}

int32_t QuestionFile::count_questions() const {
  int64_t length;
  check_dos(file_.length(&length), file_.name());
  return questions_in_length(length);
}

QuestionFileHeader QuestionFile::read_header() {
  std::string bytes(QuestionFileHeader::kSize, ' ');
  size_t got;
  check_dos(file_.read_at(0, bytes.data(), bytes.size(), &got), file_.name());
  // A file shorter than its header reads as what it holds, then blanks.
  position_ = static_cast<int64_t>(got);
  return QuestionFileHeader::from_bytes(bytes);
}

bool QuestionFile::read_record(int32_t k, QuestionRecord* record) {
  if (k < 1) return false;
  position_ = question_position(k);
  return read_next(record);
}

bool QuestionFile::read_next(QuestionRecord* record, int64_t* position) {
  std::string bytes(QuestionRecord::kSize, ' ');
  size_t got;
  check_dos(file_.read_at(position_, bytes.data(), bytes.size(), &got), file_.name());
  // On a short read neither position_ nor *record changes, so a later call tries the same place
  // again.
  if (got < bytes.size()) return false;
  if (position != nullptr) *position = position_;
  position_ += static_cast<int64_t>(got);
  *record = QuestionRecord::from_bytes(bytes);
  return true;
}

void QuestionFile::rewrite_record_at(int64_t position, const QuestionRecord& record) {
  std::string bytes = record.to_bytes();
  check_dos(file_.write_at(position, bytes.data(), bytes.size()), file_.name());
}

void QuestionFile::rewrite_header(const QuestionFileHeader& header) {
  std::string bytes = header.to_bytes();
  check_dos(file_.write_at(0, bytes.data(), bytes.size()), file_.name());
}

int32_t QuestionFile::append_record(const QuestionRecord& record) {
  int64_t length;
  check_dos(file_.length(&length), file_.name());
  // Counting whole records only means that a partial tail is overwritten, not kept: with 1959
  // bytes k is 2 and the write starts at 1859, over the 100 stray bytes.
  const int32_t k = questions_in_length(length) + 1;
  const std::string bytes = record.to_bytes();
  // write_at cuts a record that did not fit back off, so a full disk leaves
  // the file as it was, never ending in a torn record.
  check_dos(file_.write_at(question_position(k), bytes.data(), bytes.size()), file_.name());
  position_ = question_position(k + 1);
  return k;
}

void create_question_file(const std::string& dos_name, const QuestionFileHeader& header,
                          const std::vector<QuestionRecord>& records) {
  QuestionFile que = QuestionFile::create(dos_name, header);
  // A failure part way raises its error and leaves the header and the records already appended in
  // the file.
  for (const QuestionRecord& record : records) que.append_record(record);
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + '\r';
  return joined;
}

std::vector<std::string> split_field(const std::string& field_text) {
  std::string text = trim_trailing_blanks(field_text);
  std::vector<std::string> lines;
  size_t start = 0;
  // Each search starts just after the previous CR, so two CRs in a row give an empty line:
  // "a\r\rb" yields "a" and "", and "b" is dropped for want of a CR.
  for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
    lines.push_back(text.substr(start, cr - start));
    start = cr + 1;
  }
  return lines;
}

std::string answer_entry(int k, const std::string& text) {
  return std::string(1, answer_letter(k)) + "> " + text;
}

void set_answers(QuestionRecord& record, const std::vector<std::string>& texts) {
  std::vector<std::string> entries;
  for (const std::string& text : texts) {
    // The letter comes from the entries kept so far, not from the place in `texts`, so skipped
    // blanks leave no gap: "one", "", "two" become A and B.
    if (!text.empty()) entries.push_back(answer_entry(static_cast<int>(entries.size()) + 1, text));
  }
  record.Answers = join_lines(entries);
  // Counted before the field cuts the text, so AnswerCount can exceed the whole entries that
  // Answers still holds.
  record.AnswerCount = static_cast<int16_t>(entries.size());
}

bool answer_count_sound(const QuestionRecord& record) {
  return record.AnswerCount >= 1 && record.AnswerCount <= kMaxAnswers;
}

int letters_to_choose(const QuestionRecord& record) {
  // A sound count wins even when it disagrees with the entries: 26 with two entries stored still
  // gives 26.
  if (answer_count_sound(record)) return record.AnswerCount;
  int present = 0;
  for (const std::string& entry : split_field(record.Answers.text())) {
    if (!entry.empty()) ++present;
  }
  // Capped because a damaged field can hold more CR-ended entries than there are letters.
  return std::min(present, kMaxAnswers);
}
