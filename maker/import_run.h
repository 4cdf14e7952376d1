#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/question_file.h"
#include "maker/imported_question.h"
#include "maker/imported_record.h"
#include "maker/plain_cp437.h"

// The most characters of a tag line: the header's field.
inline constexpr size_t kTagLineChars = decltype(QuestionFileHeader::TagLine)::kWidth;

// What ztmaker --import was asked for.
struct ImportSettings {
  std::string file;  // as given, for messages
  std::string name;  // the base name, upper case
  bool poll = false;
  bool kind_given = false;  // --poll or --points: not for a question file's export
  int16_t points = 0;
  bool tag_given = false;
  std::string tag;  // CP437
  uint32_t seed = 1;
  bool check = false;     // read and report, write nothing
  bool skip_bad = false;  // write the good questions, name the others
  bool split = false;     // NAME1.QUE, NAME2.QUE, ... of 50 questions each
  int32_t first = 0;      // the first N questions only; 0 for all
};

// One import, as the bank's reader hands it the questions: each becomes a
// record or is named with its problems, in the file's order, on standard
// error ("ztmaker: bank.txt: line 9: question 2: ..."); the records are
// written once it is clear that they may be (a part of 50 at a time with
// --split, removed again if a later problem refuses the bank), and never
// over an existing file.
class ImportRun : public QuestionSink {
 public:
  explicit ImportRun(const ImportSettings& settings);

  void described(bool poll, const std::string& tag_utf8) override;
  bool question(ImportedQuestion question) override;
  void problem(const ImportProblem& problem) override;

  // After the reading, `read_error` the system's reason when the bank could
  // not be read to its end: writes what is left and prints the summary, or
  // takes back what was written and raises CommandFailureTold.
  void finish(const std::string& read_error);

 private:
  std::string part_name(int part) const;
  void tell(const std::string& line);
  void refuse(const ImportProblem& problem);
  void keep(const QuestionRecord& record);
  bool write_part();
  void take_back();

  const ImportSettings& settings_;
  RecordRules rules_;
  std::string tag_;
  PlainCp437 changes_;
  bool failed_ = false;
  int kept_ = 0;
  int skipped_ = 0;
  int part_ = 1;
  std::vector<QuestionRecord> records_;  // the part not yet written
  struct Written {
    std::string name;  // "NAME1.QUE"
    int count = 0;     // its questions
  };
  std::vector<Written> written_;
};
