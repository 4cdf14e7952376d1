/*
 * Checks that a menu entry's questions and tag line are read correctly from whole, cut-off and
 * missing question files. Both tests write THREE.QUE once, then vary the promised
 * NumberOfQuestions and the file's length. The second compares the single-read function with the
 * separate ones, so the two ways cannot drift apart unnoticed.
 */
#include "common/read_selection_questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_dir.h"

namespace {

QuestionRecord Question(const std::string& text) {
  QuestionRecord q;
  q.QuestionText = join_lines({text});
  set_answers(q, {"Yes", "No"});
  q.CorrectAnswer = 'A';
  return q;
}

std::vector<std::string> Texts(const std::vector<QuestionRecord>& questions) {
  std::vector<std::string> texts;
  for (const QuestionRecord& q : questions) texts.push_back(q.QuestionText.trimmed());
  return texts;
}

TEST(ReadSelectionQuestions, TheQuestionsTheFileHoldsUpToThePromisedNumber) {
  TestDir dir;
  QuestionFileHeader header;
  header.TagLine = "Three questions";
  create_question_file("THREE.QUE", header,
                       {Question("One?"), Question("Two?"), Question("Three?")});
  MenuRecord menu;
  menu.DiskName = "THREE";
  // Trimming takes off the padding blanks but not the CR that ends the line, so the expected texts
  // are built with join_lines too.
  const std::vector<std::string> all = {join_lines({"One?"}), join_lines({"Two?"}),
                                        join_lines({"Three?"})};
  const struct {
    int16_t promised;
    size_t shown;
  } cases[] = {{3, 3}, {5, 3}, {2, 2}, {0, 0}};
  // The smaller number wins: a promise of 5 shows the 3 stored, a promise of 2 shows just 2.
  for (const auto& c : cases) {
    menu.NumberOfQuestions = c.promised;
    EXPECT_EQ(Texts(ReadSelectionQuestions(menu)),
              std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.shown)))
        << c.promised;
  }
  menu.NumberOfQuestions = 3;
  // A partial last record is no question; a file shorter than its header has none.
  const std::string bytes = dir.read("THREE.QUE");
  // 5418 bytes remain, one short of three records, so (5418 - 79) / 1780 gives 2.
  dir.write("THREE.QUE", bytes.substr(0, bytes.size() - 1));
  EXPECT_EQ(ReadSelectionQuestions(menu).size(), 2u);
  dir.write("THREE.QUE", bytes.substr(0, 40));
  EXPECT_TRUE(ReadSelectionQuestions(menu).empty());
  menu.DiskName = "MISSING";
  EXPECT_TRUE(ReadSelectionQuestions(menu).empty());
  // Looking for a missing file must not create it.
  EXPECT_FALSE(dir.exists("MISSING.QUE"));
}

// The one read a report makes gives what the walk's reads give: the same
// questions and tag line for every length of file and every promise.
TEST(ReadSelectionQuestions, OneReadOfTheWholeFileGivesWhatTheReadsOneByOneGive) {
  TestDir dir;
  QuestionFileHeader header;
  // The blanks typed here merge with the field's own padding, so both readers have to give the tag
  // line without them.
  header.TagLine = "Tagged   ";
  create_question_file("THREE.QUE", header,
                       {Question("One?"), Question("Two?"), Question("Three?")});
  const std::string bytes = dir.read("THREE.QUE");
  MenuRecord menu;
  menu.DiskName = "THREE";
  // These leave three, two, one and no whole records, then a header cut at 40 bytes and an empty
  // file.
  const size_t lengths[] = {bytes.size(), bytes.size() - 1, 79 + 1780, 79, 40, 0};
  for (size_t length : lengths) {
    dir.write("THREE.QUE", bytes.substr(0, length));
    for (int promised : {0, 2, 3, 5}) {
      menu.NumberOfQuestions = static_cast<int16_t>(promised);
      const SelectionQuestionFile read = ReadSelectionQuestionFile(menu);
      EXPECT_EQ(read.tag_line, ReadSelectionTagLine(menu)) << length << " " << promised;
      EXPECT_EQ(Texts(read.questions), Texts(ReadSelectionQuestions(menu)))
          << length << " " << promised;
    }
  }
  menu.DiskName = "MISSING";
  const SelectionQuestionFile missing = ReadSelectionQuestionFile(menu);
  EXPECT_TRUE(missing.tag_line.empty() && missing.questions.empty());
  EXPECT_FALSE(dir.exists("MISSING.QUE"));
}

}  // namespace
