/*
 * Checks the export by a round trip, by its exact text and by what it refuses. The round trip goes
 * through read_json and RecordFromImport, the import's own steps, and compares bytes, so a field
 * that got lost on either side shows up.
 */
#include "maker/question_json_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/question_bytes.h"
#include "maker/bank_test_support.h"
#include "maker/imported_record.h"

namespace {

QuestionRecord record_of(const std::string& bytes) { return QuestionRecord::from_bytes(bytes); }

// The export read back as the import reads it.
std::vector<QuestionRecord> read_back(const std::string& json, bool* poll, std::string* tag) {
  const BankRead read = read_json(json);
  // The message is evaluated only when the check fails, so problems[0] is not touched on an empty
  // list.
  EXPECT_TRUE(read.problems.empty()) << read.problems[0].what;
  *poll = read.described_poll;
  *tag = read.tag;
  std::vector<QuestionRecord> records;
  for (ImportedQuestion q : read.questions) {
    PlainCp437 text;
    std::optional<QuestionRecord> record = RecordFromImport(q, RecordRules{*poll, 0}, text);
    EXPECT_TRUE(record.has_value()) << q.problems[0].what;
    if (record) records.push_back(*record);
  }
  return records;
}

TEST(WriteQuestionJson, ComesBackByteForByte) {
  QuestionRecord cut;
  cut.QuestionText = join_lines({"26 long answers?"});
  // The texts alone come to 26 * 60 = 1560 characters, before any letter or CR; this is the
  // longest record in the table.
  set_answers(cut, std::vector<std::string>(26, std::string(60, 'y')));
  cut.CorrectAnswer = 'C';
  cut.PointValue = 100;
  // The blanks round the texts, such as the one before "Paris", are there on purpose: trimming on
  // the way out or back would change the bytes. The bytes above 7Fh go through UTF-8 and return.
  const struct {
    const char* name;
    std::string tag;
    std::vector<QuestionRecord> records;
  } cases[] = {
      {"a quiz with points",
       " Capitals  ",
       {record_of(record_bytes({"Which city is the capital", "of France? "}, {" Paris", "Lyon "},
                               'A', 10)),
        record_of(record_bytes({"Caf\x82 \x9B \xE1?"}, {"Tea", "   "}, 'B', 3)), cut}},
      {"a poll", "", {record_of(record_bytes({"Colour?"}, {"Red", "Blue"}, '*', 0))}},
      {"a quiz without points",
       std::string(79, 't'),
       {record_of(record_bytes({"Q?"}, {"a", "b", "c"}, 'C', 0))}},
  };
  for (const auto& c : cases) {
    QuestionFileHeader header;
    header.TagLine = c.tag;
    std::string problem;
    const std::optional<std::string> json = WriteQuestionJson(header, c.records, &problem);
    ASSERT_TRUE(json.has_value()) << c.name << ": " << problem;
    bool poll = false;
    std::string tag;
    const std::vector<QuestionRecord> back = read_back(*json, &poll, &tag);
    EXPECT_EQ(poll, c.records[0].is_poll()) << c.name;
    QuestionFileHeader back_header;
    PlainCp437 text;
    // The tag comes back as UTF-8 and must be CP437 again before the headers can be compared.
    back_header.TagLine = *text.convert(tag, &problem);
    EXPECT_EQ(back_header.to_bytes(), header.to_bytes()) << c.name;
    // An assertion, not an expectation: with a different size the loop below could index past the
    // end.
    ASSERT_EQ(back.size(), c.records.size()) << c.name;
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].to_bytes(), c.records[i].to_bytes()) << c.name << " " << i;
    }
  }
}

TEST(WriteQuestionJson, ShowsTheFileAsTyped) {
  QuestionFileHeader header;
  header.TagLine = "Caf\x82";
  std::string problem;
  // Compared as a whole, this fixes the key order, the indent of two, the newline at the end, and
  // that byte 82h is written as the letter itself and not as an escape.
  EXPECT_EQ(WriteQuestionJson(
                header, {record_of(record_bytes({"Two", "lines"}, {"a", "b"}, 'B', 5))}, &problem),
            std::optional<std::string>(R"({
  "tag": "Café",
  "kind": "quiz",
  "questions": [
    {
      "lines": [
        "Two",
        "lines"
      ],
      "answers": [
        "a",
        "b"
      ],
      "correct": "B",
      "points": 5
    }
  ]
}
)"));
}

TEST(WriteQuestionJson, RefusesARecordItCouldNotGiveBack) {
  // Two answers with a count of 1: the export can write such a count, but the record must still be
  // refused.
  QuestionRecord count_wrong = record_of(record_bytes({"Q?"}, {"a", "b"}, 'A', 0));
  count_wrong.AnswerCount = 1;
  // Byte 01h is a control code, which PlainCp437 does not let into a question.
  QuestionRecord control = record_of(record_bytes({"Q\x01?"}, {"a", "b"}, 'A', 0));
  // The '*' makes this a poll question, while the good record before it has made the file a quiz.
  QuestionRecord mixed = record_of(record_bytes({"Q?"}, {"a", "b"}, '*', 0));
  const QuestionRecord good = record_of(record_bytes({"Q?"}, {"a", "b"}, 'A', 0));
  for (const QuestionRecord& bad : {count_wrong, control, mixed}) {
    std::string problem;
    // The good record goes first, so the problem must name question 2: the number counts from one
    // and belongs to the bad record.
    EXPECT_EQ(WriteQuestionJson(QuestionFileHeader{}, {good, bad}, &problem), std::nullopt);
    EXPECT_EQ(problem,
              "question 2 is not as the screens write it, and JSON would not give it back whole");
  }
}

}  // namespace
