// The results walk and the top ten end to end, over the caller's line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/answer_prompt.h"
#include "tests/door_harness.h"

namespace {

// Runs the door against files written in a fresh directory and compares the exact bytes that come
// back, colour codes included. Reviewer writes the configuration, caller names, menu and stored
// responses, starts the door and, for an ANSI caller, walks it to the selection screen. From there
// choose() sends an answer and returns the output up to the next prompt, which the tests search
// for expected rows. The files have to be in place before the door starts, and every send has to
// be matched by the prompt that follows it, or later output is read against the wrong step.
const std::string kEsc = "\x1b";

// Pads with blanks on the right to a fixed field width. The text must not be longer than width:
// the subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// A caller at the selection screen of selection 1; callers 1 to 12 are
// CALLER A .. CALLER L in the caller file.
struct Reviewer {
  // Declared before door so that it is destroyed after it: the run ends while its directory still
  // exists.
  DoorDir dir;
  std::unique_ptr<DoorRun> door;

  Reviewer(const Selection& selection, const std::string& responses, const std::string& user,
           bool ansi = true) {
    dir.write_config("PCB");
    DoorSys sys;
    sys.user = user;
    sys.ansi = ansi;
    write_door_sys(dir, sys);
    std::string callers;
    // Each name fills a 25-byte record with no separator, so caller n starts at byte (n - 1) * 25;
    // CALLER C, caller 3, is at byte 50.
    for (char c = 'A'; c <= 'L'; ++c) callers += padded(std::string("CALLER ") + c, 25);
    dir.write_file("ZTUSERS.DAT", callers);
    write_menu(dir, {selection});
    // An empty string means that no response file is written at all, which is how a test sets up a
    // selection nobody has answered.
    if (!responses.empty()) dir.write_file(selection.disk + ".RES", responses);
    door = std::make_unique<DoorRun>(dir);
    door->expect("To Continue");
    // Without ANSI the constructor stops at the welcome pause, and the test itself has to send the
    // key and walk the menu.
    if (ansi) {
      door->send(" ");
      door->expect_input("] = Help : ");
      door->send("1\r");
      door->expect_input("] = Quit : ");
    }
  }
  // At the selection screen: the answer, and what came up to the next prompt.
  std::string choose(const std::string& answer, const std::string& next = "] = Quit : ") {
    // The answer has to carry its own "\r". The next prompt must be one that this answer really
    // leads to, since the call waits for it.
    door->send(answer);
    return door->expect_input(next);
  }
};

TEST(ResultsReview, QuizShowsSharesArrowAndBlinkingCorrectAnswerThenTheSummaryAfterQ) {
  // The first number of each response is the caller's, so CALLER A owns the second record, "BA".
  // Question 1 was answered B, A, A, C: A has 2 of 4, 50.0%, and B 1 of 4, 25.0%.
  Selection quiz;  // 2 questions, answers A to D, A correct, shown
  const std::string responses = response_bytes(2, "AB", 1, 0) + response_bytes(1, "BA", 1, 0) +
                                response_bytes(3, "AA", 2, 0) + response_bytes(4, "CA", 1, 0);
  Reviewer r(quiz, responses, "CALLER A");
  // With two questions the first page stops at the Next prompt; the Quit prompt comes only after
  // the walk.
  const std::string page = r.choose("R\r", "] = Next : ");
  const std::string green = kEsc + "[0;1;32m";
  EXPECT_NE(
      page.find(kEsc + "[0;36mQues #" + kEsc + "[0;1;33m1" + kEsc + "[0;36m Of " + kEsc +
                "[0;1;33m2" + kEsc + "[0;1;31m  Name: " + kEsc + "[0;1;36mTest Quiz" + kEsc +
                "[0;1;31m  Type: " + kEsc + "[0;1;36mQuiz" + kEsc + "[0;1;31m  Responses: " + kEsc +
                "[0;1;36m4\r\n" + green + "Arrow = YOUR answer.   Flashing = CORRECT Answer.\r\n"),
      std::string::npos)
      << page;
  // The 68 blanks put the heading right over the shares: 2 for "A>", 9 for the blank and "Answer
  // A", 54 of padding and 3 for the arrow column. The 5 in "[0;1;5;36m" makes correct answer A
  // blink, while " <-" marks the caller's own B.
  EXPECT_NE(page.find(kEsc + "[0;37m" + std::string(68, ' ') + "% Resp\r\n" + kEsc + "[0;1;31mA" +
                      kEsc + "[0;1;33m>" + kEsc + "[0;1;5;36m Answer A" + std::string(54, ' ') +
                      "   " + green + " 50.0%\r\n" + kEsc + "[0;1;31mB" + kEsc + "[0;1;33m>" +
                      kEsc + "[0;1;36m Answer B" + std::string(54, ' ') + kEsc + "[0;1;37m <-" +
                      green + " 25.0%\r\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("\r\n" + kEsc + "[0;1;33m[" + kEsc + "[0;1;31m60 mins" + kEsc + "[0;1;33m] " +
                      green + "Z-T Door " + kEsc + "[0;1;33mResults [" + kEsc + "[0;1;31mQ" + kEsc +
                      "[0;1;33m]uit, [" + kEsc + "[0;1;31mEnter" + kEsc + "[0;1;33m] = Next : "),
            std::string::npos)
      << page;
  // Q at the first page still ends in the summary.
  const std::string after = r.choose("Q\r");
  EXPECT_EQ(after.find("Ques #2"), std::string::npos);
  // The caller has 1 of 2 right, 50.0%. The average is over all four responses: 1 + 1 + 2 + 1 = 5
  // right of 8, 62.5%.
  EXPECT_NE(after.find(kEsc + "[0;37mCorrect Answers : " + kEsc + "[0;1;33m1" + kEsc +
                       "[0;37m   Pct : " + kEsc + "[0;1;33m 50.0%   " + kEsc +
                       "[0;37mQuiz Avg : " + kEsc + "[0;1;33m 62.5%\r\n"),
            std::string::npos)
      << after;
}

TEST(ResultsReview, CallerWithoutAnsiSeesAnAsteriskAtTheCorrectAnswer) {
  Selection quiz;
  // A single question has no Next prompt: its page runs straight on into the summary and the Quit
  // prompt.
  quiz.questions = 1;
  Reviewer r(quiz, response_bytes(1, "B", 0, 0), "CALLER A", false);
  QuizCaller caller(*r.door, r.dir);
  caller.send(" ");
  caller.reply("] = Help : ", "] = Help :", "1\r");
  caller.reply("] = Quit : ", "] = Quit :", "R\r");
  const std::string page = r.door->expect("] = Quit : ");
  EXPECT_NE(page.find("Arrow = YOUR answer.   Asterisk = CORRECT Answer.\r\n"), std::string::npos)
      << page;
  // The asterisk takes the place of the blank before the answer, so the columns stay aligned. A
  // share of zero is written without a decimal but padded to the same six characters as "100.0%".
  EXPECT_NE(page.find("A>*Answer A" + std::string(54, ' ') + "   " + "    0%\r\n" + "B> Answer B" +
                      std::string(54, ' ') + " <-" + "100.0%\r\n"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find(kEsc), std::string::npos);
}

TEST(ResultsReview, NoticesForTheSysopBeforeAnyoneAnswered) {
  Selection poll;
  poll.type = 'P';
  Selection quiz;
  quiz.disk = "QUIZ";
  struct Case {
    Selection selection;
    const char* answer;
    const char* notice;
  } cases[] = {
      {quiz, "R\r", "There Are No Results On File Yet..."},
      {quiz, "S\r", "There Are No Stats On File Yet..."},
      {poll, "S\r", "There Are No Scores For Polls..."},
  };
  // Each case gets its own directory and door run. The poll has no response file either, yet its
  // notice is the one about polls, so the type decides before the missing file does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    Reviewer r(c.selection, "", "SYSOP");
    EXPECT_NE(r.choose(c.answer).find(kEsc + "[0;1;35m" + c.notice + "\r\n"), std::string::npos);
    // Asking for results or scores must not leave an empty response file behind.
    EXPECT_FALSE(r.dir.exists(c.selection.disk + ".RES"));
  }
}

TEST(TopTenScreen, TwelveResponsesTenRowsTheCallerBlinksAndRanksEleventh) {
  Selection quiz;
  quiz.questions = 4;
  // Callers A..L finish in order with 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 0 right.
  const int correct[12] = {4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 0};
  std::string responses;
  // The answers are the same in every record and only the stored number of right ones differs, so
  // the percentages expected below can come only from that number.
  for (int i = 0; i < 12; ++i) responses += response_bytes(i + 1, "AAAA", correct[i], 0);
  Reviewer r(quiz, responses, "CALLER K");
  const std::string screen = r.choose("S\r");
  const std::string indent(23, ' ');
  EXPECT_NE(screen.find(kEsc + "[2J" + kEsc + "[H" + kEsc + "[0;1;32m" + std::string(21, ' ') +
                        "Z-T Door " + kEsc + "[0;1;36mTop 10 Scores For " + kEsc +
                        "[0;1;37mTest Quiz\r\n\r\n" + kEsc + "[0;37m" + indent +
                        "User Name                     Pct\r\n" + kEsc + "[0;1;33m" + indent +
                        padded("CALLER A", 25) + "  " + kEsc + "[0;1;32m100.0%\r\n"),
            std::string::npos)
      << screen;
  // Equal scores keep the order in which the callers finished.
  const size_t d = screen.find("CALLER D"), e = screen.find("CALLER E"),
               f = screen.find("CALLER F");
  EXPECT_TRUE(d < e && e < f);
  // CALLER J, with 1 of 4 right, is the tenth row and the rank follows at once, so the list ends
  // there. CALLER K has the same score but finished later, hence 11th.
  EXPECT_NE(
      screen.find(indent + padded("CALLER J", 25) + "  " + kEsc + "[0;1;32m 25.0%\r\n\r\n" + kEsc +
                  "[0;1;37m" + std::string(33, ' ') + "You Rank " + kEsc + "[0;1;31m11th\r\n"),
      std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("CALLER K "), std::string::npos);
  EXPECT_EQ(screen.find("CALLER L"), std::string::npos);
  // Over the line the caller's own row blinks; here CALLER K has none in the ten.
  EXPECT_EQ(screen.find("[0;1;5;33m"), std::string::npos);
}

TEST(TopTenScreen, PointsRankFirstAndEveryMatchingNameBlinks) {
  Selection quiz;
  quiz.questions = 5;
  quiz.point_values = 'Y';
  // Points and right answers disagree on purpose: CALLER B has 2 of 5 right but 30 points and must
  // stand above CALLER A with 5 of 5 and 20 points.
  const std::string responses = response_bytes(1, "A", 5, 20) + response_bytes(2, "A", 2, 30);
  // "CALLER" is found in every caller's name: it is caller 1, and both rows are its.
  Reviewer r(quiz, responses, "CALLER");
  const std::string screen = r.choose("S\r");
  const std::string indent(18, ' ');
  EXPECT_NE(
      screen.find(kEsc + "[0;37m" + indent + "User Name                     Pct   Points\r\n" +
                  kEsc + "[0;1;5;33m" + indent + padded("CALLER B", 25) + "  " + kEsc +
                  "[0;1;32m 40.0%      30\r\n" + kEsc + "[0;1;5;33m" + indent +
                  padded("CALLER A", 25) + "  " + kEsc + "[0;1;32m100.0%      20\r\n"),
      std::string::npos)
      << screen;
  // The first row whose name matches gives the rank: caller 1's own response stands second, but
  // CALLER B's row above it matches too.
  EXPECT_NE(screen.find("You Rank " + kEsc + "[0;1;31m1st\r\n"), std::string::npos);
}

// A name stored with control bytes (a drop file's escape sequences) reaches
// the caller's line as blanks, and the caller file keeps it.
TEST(TopTenScreen, ControlBytesOfANameGoToTheCallerAsBlanks) {
  Selection quiz;
  const std::string responses = response_bytes(1, "AA", 2, 0) + response_bytes(2, "AB", 1, 0);
  Reviewer r(quiz, responses, "CALLER A");
  const std::string raw = std::string("EVE") + kEsc + "[2J" + kEsc + "]0;title\x07!\x7f";
  const std::string users = r.dir.read_file("ZTUSERS.DAT");
  // Replaces the second 25-byte record, bytes 25 to 49, while the door is already running, so the
  // scores screen has to read the names from the file when it is asked for.
  r.dir.write_file("ZTUSERS.DAT", users.substr(0, 25) + padded(raw, 25) + users.substr(50));
  const std::string screen = r.choose("S\r");
  // Each control byte, 0x7f included, becomes exactly one blank, so the name keeps its length and
  // the share stays in its column. Caller 2 has 1 of 2 right, 50.0%.
  EXPECT_NE(screen.find(kEsc + "[0;1;33m" + std::string(23, ' ') +
                        padded("EVE [2J ]0;title ! ", 25) + "  " + kEsc + "[0;1;32m 50.0%\r\n"),
            std::string::npos)
      << screen;
  // The screen's own clearing aside, nothing of the name went out raw.
  EXPECT_EQ(screen.find("EVE" + kEsc), std::string::npos);
  EXPECT_EQ(screen.find("title\x07"), std::string::npos);
  EXPECT_EQ(r.dir.read_file("ZTUSERS.DAT").substr(25, 25), padded(raw, 25));
}

}  // namespace
