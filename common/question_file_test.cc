/*
 * Checks the question file format at the level of bytes, then the reading, rewriting and appending
 * built on it. The record tests work in memory; the tests that use files create a TestDir first,
 * write through QuestionFile or create_question_file, and compare the raw bytes or sizes that
 * dir.read returns. Most records come from question(), which gives them one line of text and the
 * answers Yes and No.
 */
#include "common/question_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"

namespace {

QuestionRecord question(const std::string& text, char correct, int16_t points) {
  QuestionRecord q;
  q.QuestionText = join_lines({text});
  set_answers(q, {"Yes", "No"});
  q.CorrectAnswer = correct;
  q.PointValue = points;
  return q;
}

TEST(QuestionRecord, ByteLayout) {
  // 0x0102 lies outside the usual point range, but its two bytes differ, so a swapped byte order
  // would show.
  QuestionRecord q = question("Why?", 'B', 0x0102);
  std::string bytes = q.to_bytes();
  ASSERT_EQ(bytes.size(), 1780u);
  // A one-line question of 4 characters: the text, a CR and 210 blanks.
  EXPECT_EQ(bytes.substr(0, 215), "Why?\r" + std::string(210, ' '));
  // The count 2 is stored low byte first. The explicit length 2 keeps the zero byte, at which a
  // plain C string would end.
  EXPECT_EQ(bytes.substr(215, 2), std::string("\x02\0", 2));
  // Answers of 3 and 2 characters: "A> Yes\r" "B> No\r" and 1547 blanks.
  EXPECT_EQ(bytes.substr(217, 1560), "A> Yes\rB> No\r" + std::string(1547, ' '));
  // The letter at 1777, then the low byte 02 and the high byte 01 of the points.
  EXPECT_EQ(bytes.substr(1777, 3), "B\x02\x01");
  EXPECT_EQ(QuestionRecord::from_bytes(bytes), q);

  QuestionFileHeader header;
  header.TagLine = std::string(79, 'T');  // exactly 79: stored whole
  EXPECT_EQ(header.to_bytes(), std::string(79, 'T'));
  header.TagLine = "";
  EXPECT_EQ(header.to_bytes(), std::string(79, ' '));
}

TEST(QuestionRecord, JoinedAnswersAreCutAtTheField) {
  QuestionRecord q;
  std::vector<std::string> texts;
  for (int k = 0; k < 26; ++k) texts.push_back(std::string(60, static_cast<char>('a' + k)));
  set_answers(q, texts);
  // The count is of the answers given, not of those that survive the cut.
  EXPECT_EQ(q.AnswerCount, 26);
  // split_field drops the cut 25th entry because its CR is gone.
  std::vector<std::string> shown = split_field(q.Answers.text());
  ASSERT_EQ(shown.size(), 24u);  // 24 whole entries of 64 = 1536 characters
  EXPECT_EQ(shown[23], "X> " + std::string(60, 'x'));
  // The 25th keeps its first 24 characters and no CR; the 26th is lost.
  EXPECT_EQ(q.Answers.text().substr(1536), "Y> " + std::string(21, 'y'));
}

TEST(QuestionRecord, SplitField) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string field;
    Lines lines;
  } cases[] = {
      {"One\rTwo\r     ", {"One", "Two"}},
      {"One\rtail without end", {"One"}},
      {"      ", {}},
      {"", {}},
      {"  lead\r\r", {"  lead", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_field(c.field), c.lines) << c.field;
  EXPECT_EQ(join_lines({"a", "b", "c"}), "a\rb\rc\r");
  EXPECT_EQ(answer_entry(3, "Maybe"), "C> Maybe");
  QuestionRecord q;
  set_answers(q, {"one", "", "two"});  // only answers typed count
  EXPECT_EQ(q.AnswerCount, 2);
  EXPECT_EQ(split_field(q.Answers.text()), (Lines{"A> one", "B> two"}));
}

// The lengths sit on both sides of each boundary: 1858 is one byte short of header and first
// record, 1859 holds them exactly, and 100 bytes after the third record add nothing.
TEST(QuestionFile, CountsQuestionsByLength) {
  struct Case {
    int64_t length;
    int32_t count;
  } cases[] = {{0, 0}, {78, 0}, {79, 0}, {1858, 0}, {1859, 1}, {79 + 1780 * 3 + 100, 3}};
  for (const Case& c : cases) EXPECT_EQ(questions_in_length(c.length), c.count) << c.length;
  EXPECT_EQ(question_position(2), 1859);
}

TEST(QuestionFile, CreateReadAndRewriteInPlace) {
  TestDir dir;
  QuestionFileHeader header;
  header.TagLine = "A Little Quiz";
  std::vector<QuestionRecord> qs = {question("One?", 'A', 5), question("Two?", 'B', 10),
                                    question("Three?", 'A', 0)};
  create_question_file("QUIZ.QUE", header, qs);
  std::string before = dir.read("QUIZ.QUE");
  ASSERT_EQ(before.size(), 79u + 3 * 1780);

  // Opened in lower case although created in upper case: the name must match regardless of case.
  QuestionFile que("quiz.que", DosAccess::kReadWrite);
  EXPECT_EQ(que.count_questions(), 3);
  // Besides checking the header, this moves the position to byte 79, where the read_next loop has
  // to start.
  EXPECT_EQ(que.read_header(), header);
  QuestionRecord q;
  int64_t at[3];
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(que.read_next(&q, &at[k]));
    EXPECT_EQ(q, qs[k]);
  }
  // The position is now the end of the file, so no bytes are read and q still holds the third
  // question.
  EXPECT_FALSE(que.read_next(&q));
  EXPECT_EQ(at[1], 1859);
  // Loads record 2 again, since q holds record 3 and writing that at at[1] would replace the whole
  // second question.
  ASSERT_TRUE(que.read_record(2, &q));
  q.CorrectAnswer = 'A';
  que.rewrite_record_at(at[1], q);
  header.TagLine = "Renamed";
  que.rewrite_header(header);
  que.close();
  std::string after = dir.read("QUIZ.QUE");
  ASSERT_EQ(after.size(), before.size());
  // Only the correct answer of record 2 and the header changed.
  std::string expected = before;
  expected.replace(0, 79, header.to_bytes());
  // Record 2 starts at 1859 and its CorrectAnswer lies 1777 bytes further on, at 3636.
  expected[1859 + 1777] = 'A';
  EXPECT_EQ(after, expected);
}

TEST(QuestionFile, PartialRecordsAreNotRead) {
  TestDir dir;
  QuestionFileHeader header;
  create_question_file("P.QUE", header, {question("One?", '*', 0)});
  dir.write("P.QUE", dir.read("P.QUE") + std::string(100, 'x'));
  QuestionFile que("P.QUE");
  EXPECT_EQ(que.count_questions(), 1);
  QuestionRecord q;
  EXPECT_TRUE(que.read_record(1, &q));
  EXPECT_TRUE(q.is_poll());
  // Only 100 of the 1780 bytes are there, so the read reports no record.
  EXPECT_FALSE(que.read_record(2, &q));
  EXPECT_FALSE(que.read_record(0, &q));
}

// A disk that fills up in the middle of a record: the append fails with
// disk full and leaves the file as it was, with no torn record at its end.
TEST(QuestionFile, AFailedAppendLeavesTheFileAsItWas) {
  TestDir dir;
  QuestionFile que = QuestionFile::create("FULL.QUE", QuestionFileHeader{});
  que.append_record(question("One?", 'A', 0));
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // Going past the file size limit raises SIGXFSZ, which by default ends the process; when it is
  // ignored the write fails with an error instead.
  auto* old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // The second record would cover bytes 1859 to 3638, so 1141 of its bytes fit before the limit
  // stops it.
  small.rlim_cur = 3000;  // room for part of the second record only
  setrlimit(RLIMIT_FSIZE, &small);
  int number = 0;
  try {
    que.append_record(question("Two?", 'B', 0));
  } catch (const RunError& error) {
    number = error.number();
  }
  // The limit holds for the whole process, so it is put back before the checks and the tests that
  // follow.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(number, kErrDiskFull);
  // Header and first record only: the part of the second that did fit has been cut off again.
  EXPECT_EQ(dir.read("FULL.QUE").size(), 79u + 1780u);
}

TEST(QuestionRecord, LettersToChooseFromASoundOrADamagedCount) {
  struct Case {
    int16_t count;
    int answers;  // entries the record holds
    bool sound;
    int letters;
  };
  // clang-format off
  const Case cases[] = {
      {3, 3, true, 3}, {26, 2, true, 26}, {0, 4, false, 4},
      {-1, 2, false, 2}, {27, 5, false, 5}, {0, 0, false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    QuestionRecord q;
    std::vector<std::string> texts;
    for (int a = 0; a < c.answers; ++a) texts.push_back("Answer " + std::to_string(a));
    set_answers(q, texts);
    // Set after set_answers, which would otherwise replace it with the number of texts.
    q.AnswerCount = c.count;
    EXPECT_EQ(answer_count_sound(q), c.sound) << c.count;
    EXPECT_EQ(letters_to_choose(q), c.letters) << c.count;
  }
}

}  // namespace
