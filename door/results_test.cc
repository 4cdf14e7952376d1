/*
 * Runs the whole results walk against real question and response files in a test directory and
 * reads the outcome off the screen. A test writes its records, supplies keys either ahead of the
 * call or from an idle hook once the prompt is up, then calls ShowResults, which returns only when
 * the walk is over. Pages replace each other, so an earlier page has to be copied inside the hook,
 * while the last one is still there afterwards.
 */
#include "door/results.h"

#include <gtest/gtest.h>

#include "comms/output.h"
#include "door/door_screen_test_support.h"
#include "door/selection_test_support.h"
#include "platform/dos/dos_file.h"

namespace {

// The tests count on the caller being number 7: a record with that number is the caller's own, and
// the arrow and own score follow from it.
class Results : public DoorScreenTest {
 protected:
  // The last argument is the right letter, so "BA" answers both questions correctly and "BB" only
  // the first.
  const QuestionRecord colour_ = TestQuestion("Best colour?", {"Red", "Blue", "Green"}, 'B');
  const QuestionRecord number_ = TestQuestion("Best number?", {"One", "Two"}, 'A');
};

TEST_F(Results, PollWalksEveryQuestionAndShowsNoSummary) {
  MenuRecord menu = TestSelection('P', {colour_, number_});
  dir_.write("TEST.RES", ResponseBytes({TestResponse(7, "CB"), TestResponse(2, "CA")}));
  std::string first_page;
  on_idle([&] {
    // The hook can run many times during one wait; the empty check lets it copy the page and type
    // Enter once only.
    if (first_page.empty() && shows("Results [Q]uit")) {
      first_page = screen();
      type("\r");  // Enter: the next question
    }
  });
  ShowResults(menu);
  EXPECT_NE(first_page.find("[60 mins] Z-T Door Results [Q]uit, [Enter] = Next :"),
            std::string::npos)
      << first_page;
  EXPECT_NE(first_page.find("C> Green"), std::string::npos);
  EXPECT_NE(first_page.find(" <-100.0%"), std::string::npos);
  // The last page has no prompt and no summary after it.
  EXPECT_EQ(line(1), "Ques #2 Of 2  Name: Test Quiz  Type: Poll  Responses: 2");
  EXPECT_EQ(line(2), "Arrow = YOUR answer.");
  // One of the two records chose B at question 2, and it is the caller's, hence the arrow.
  EXPECT_TRUE(shows(" <- 50.0%")) << screen();
  EXPECT_FALSE(shows("Results [Q]uit"));
  EXPECT_FALSE(shows("Quiz Avg"));
}

TEST_F(Results, QuitAtTheFirstPageStillShowsTheQuizSummary) {
  MenuRecord menu = TestSelection('Q', {colour_, number_});
  dir_.write("TEST.RES", ResponseBytes({TestResponse(7, "BB", 1), TestResponse(2, "BA", 2)}));
  ScanResponses(menu);
  // Typed ahead, so the prompt finds its answer waiting; a small q must quit as well.
  type("q\r");
  ShowResults(menu);
  EXPECT_EQ(line(1), "Ques #1 Of 2  Name: Test Quiz  Type: Quiz  Responses: 2");
  // The first page's pass already summed the right answers of whole records: the caller has 1 of
  // 2, and both callers together 1 + 2 of 4.
  EXPECT_TRUE(shows("Correct Answers : 1   Pct :  50.0%   Quiz Avg :  75.0%")) << screen();
}

TEST_F(Results, NoticesForNoResultsAndNotAnswered) {
  MenuRecord menu = TestSelection('Q', {colour_});
  ShowResults(menu);
  EXPECT_TRUE(shows("There Are No Results On File Yet..."));
  EXPECT_FALSE(dir_.exists("TEST.RES"));

  // Now there is a record, but not the caller's, so the second notice is due.
  dir_.write("TEST.RES", ResponseBytes({TestResponse(2, "B", 1)}));
  ShowResults(menu);
  EXPECT_TRUE(shows("You Must Answer The Questions Before Viewing The Results!"));
  EXPECT_FALSE(shows("Ques #"));
}

TEST_F(Results, SysopSeesResultsWithoutArrowOrOwnScore) {
  MenuRecord menu = TestSelection('Q', {colour_});
  dir_.write("TEST.RES", ResponseBytes({TestResponse(2, "B", 1), TestResponse(3, "A", 0)}));
  CallerName = "SYSOP";
  // Set by hand because ShowResults looks at this flag; deriving it from the name is RunDoor's
  // work.
  SysopCaller = true;
  ShowResults(menu);
  EXPECT_TRUE(shows("B>*Blue")) << screen();
  EXPECT_FALSE(shows("<-"));
  EXPECT_FALSE(shows("Correct Answers :"));
  EXPECT_TRUE(shows("Quiz Avg :  50.0%"));
}

TEST_F(Results, AShortQuestionFileIsWalkedAsFarAsItGoesAndSaysSo) {
  MenuRecord menu = TestSelection('Q', {colour_});
  dir_.write("TEST.RES", ResponseBytes({TestResponse(7, "BB", 1)}));
  // Raised after the files were made, so the menu promises three questions where the file holds
  // one. That one is then the last page and waits for no key.
  menu.NumberOfQuestions = 3;
  ShowResults(menu);
  EXPECT_TRUE(shows("Ques #1 Of 3")) << screen();
  EXPECT_TRUE(shows("Only 1 Of 3 Questions Were Found...")) << screen();
  EXPECT_TRUE(shows("Correct Answers : 1"));

  dos_delete("TEST.QUE");
  // Without this the first walk's header would still be on the screen and fail the check below.
  clear_screen();
  ShowResults(menu);
  EXPECT_FALSE(shows("Ques #"));
  EXPECT_TRUE(shows("Only 0 Of 3 Questions Were Found...")) << screen();
  EXPECT_TRUE(shows("Quiz Avg : "));
  EXPECT_FALSE(dir_.exists("TEST.QUE"));
}

// A question without answers needs no letter in the walk.
TEST_F(Results, AQuestionWithoutAnswersIsShownToo) {
  QuestionRecord empty = number_;
  empty.AnswerCount = 0;
  empty.Answers = "";
  MenuRecord menu = TestSelection('P', {empty});
  dir_.write("TEST.RES", ResponseBytes({TestResponse(7, "#")}));
  ShowResults(menu);
  EXPECT_TRUE(shows("Best number?")) << screen();
  EXPECT_FALSE(shows("Were Found"));
}

TEST_F(Results, AWalkOverManyRecordsAndAnAppendByAnotherNodeOnTheWay) {
  MenuRecord menu = TestSelection('Q', {colour_, number_});
  // Enough records for several blocks: 3000 B then 999 C at question 1, the
  // caller's record (7, "BA") last of 4000.
  std::vector<ResponseRecord> responses;
  for (int n = 1; n < 4000; ++n) {
    // These numbers run from 100 to 999, so neither 7 nor the later 9 turns up early.
    responses.push_back(TestResponse(static_cast<int16_t>(100 + n % 900), n <= 3000 ? "BB" : "CB",
                                     n <= 3000 ? 1 : 0));
  }
  responses.push_back(TestResponse(7, "BA", 2));
  dir_.write("TEST.RES", ResponseBytes(responses));
  std::string first_page;
  on_idle([&] {
    if (first_page.empty() && shows("Results [Q]uit")) {
      first_page = screen();
      // Another node appends a record before the caller goes on.
      DosError error = kDosOk;
      DosFile file = DosFile::open("TEST.RES", DosAccess::kReadWrite, &error);
      const std::string record = TestResponse(9, "AA", 1).to_bytes();
      // Records are 56 bytes, so this offset is the end of the 4000 already there.
      file.write_at(4000 * 56, record.data(), record.size());
      // Typed only after the write, so that the second page's read is sure to meet record 4001.
      type("\r");
    }
  });
  ShowResults(menu);
  EXPECT_NE(first_page.find("Responses: 4000"), std::string::npos) << first_page;
  // B has 3000 + 1 of 4000, 75.025%, and C has 999, 24.975%; both are rounded to one decimal.
  EXPECT_NE(first_page.find("B>*Blue" + std::string(58, ' ') + " <- 75.0%"), std::string::npos)
      << first_page;
  EXPECT_NE(first_page.find("C> Green" + std::string(57, ' ') + "    25.0%"), std::string::npos);
  // The second page counts the new record among its shares; the count shown
  // stays the walk's.
  EXPECT_EQ(line(1), "Ques #2 Of 2  Name: Test Quiz  Type: Quiz  Responses: 4000");
  // Two of 4001 chose A, the caller and the newcomer: 0.05% at most, shown as 0.0%.
  EXPECT_TRUE(shows("A>*One" + std::string(59, ' ') + " <-  0.0%")) << screen();
  // 3000 + 2 + 1 right answers of 2 x 4001.
  EXPECT_TRUE(shows("Correct Answers : 2   Pct : 100.0%   Quiz Avg :  37.5%")) << screen();
}

}  // namespace
