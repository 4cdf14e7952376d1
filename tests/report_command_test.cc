// Results out of ztsysop from the command line: the report counts exactly as
// the door's results review and top ten show it to a caller, and its HTML
// page renders in a real browser, bars drawn, with nothing fetched.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/answer_prompt.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"
#include "tests/file_server.h"
#include "tests/headless_chromium.h"

namespace {

using Json = nlohmann::json;

std::string padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// A quiz with points: 3 questions of 4 answers (A correct, 10 points each),
// twelve callers with answers of every kind ("#" for a timed-out one).
struct Results {
  DoorDir dir;
  Selection quiz;
  Results() {
    quiz.name = "Friday Trivia";
    quiz.questions = 3;
    quiz.point_values = 'Y';
    std::string callers;
    for (char c = 'A'; c <= 'L'; ++c) callers += padded(std::string("CALLER ") + c, 25);
    dir.write_file("ZTUSERS.DAT", callers);
    write_menu(dir, {quiz});
    const char* answers[] = {"ABA", "BAA", "AAA", "CDB", "DDD", "A#C",
                             "BBA", "AAB", "CAA", "ABD", "DAA", "AAD"};
    std::string responses;
    for (int i = 0; i < 12; ++i) {
      int right = 0;
      for (char a : std::string(answers[i])) right += a == 'A' ? 1 : 0;
      responses += response_bytes(i + 1, answers[i], right, right * 10);
    }
    dir.write_file("TESTQ.RES", responses);
  }
};

// Every share the door's screen shows in green, blanks dropped.
std::vector<std::string> green_shares(const std::string& screen) {
  static const std::regex share("\x1b\\[0;1;32m *([0-9]+(\\.[0-9])?%)");
  std::vector<std::string> shares;
  for (std::sregex_iterator it(screen.begin(), screen.end(), share), end; it != end; ++it) {
    shares.push_back((*it)[1]);
  }
  return shares;
}

// A report's share as the door writes it.
std::string door_share(const Json& percent, int count) {
  if (count == 0) return "0%";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", percent.get<double>());
  return text;
}

TEST(ReportCommand, CountsAsTheDoorsResultsAndTopTenScreens) {
  Results r;
  const CommandRun report = run_in(r.dir, "ztsysop", {"report", "1", "--format", "json"});
  ASSERT_EQ(report.exit_code, 0) << report.error_output;
  const Json json = Json::parse(report.output);
  EXPECT_EQ(json["selection"], 1);
  EXPECT_EQ(json["type"], "quiz");
  EXPECT_EQ(json["responses"], 12);
  ASSERT_EQ(json["questions"].size(), 3u);

  // The caller's walk through the results, page by page, then the top ten.
  r.dir.write_config("PCB");
  DoorSys sys;
  sys.user = "CALLER A";
  write_door_sys(r.dir, sys);
  DoorRun door(r.dir);
  door.expect("To Continue");
  door.send(" ");
  door.expect_input("] = Help : ");
  door.send("1\r");
  door.expect_input("] = Quit : ");
  door.send("R\r");
  std::vector<std::string> pages;
  pages.push_back(door.expect_input("] = Next : "));
  door.send("\r");
  pages.push_back(door.expect_input("] = Next : "));
  door.send("\r");
  pages.push_back(door.expect_input("] = Quit : "));
  door.send("S\r");
  const std::string top_ten = door.expect_input("] = Quit : ");

  for (size_t k = 0; k < 3; ++k) {
    const Json& question = json["questions"][k];
    EXPECT_EQ(question["correct"], "A");
    EXPECT_NE(pages[k].find("Responses: \x1b[0;1;36m12"), std::string::npos) << pages[k];
    std::vector<std::string> expected;
    int counted = 0;
    for (const Json& answer : question["answers"]) {
      expected.push_back(door_share(answer["percent"], answer["count"].get<int>()));
      counted += answer["count"].get<int>();
    }
    EXPECT_EQ(green_shares(pages[k]), expected) << "question " << k + 1;
    // A timed-out answer ("#") is a response to no answer.
    EXPECT_EQ(counted, k == 1 ? 11 : 12);
  }
  char average[16];
  std::snprintf(average, sizeof average, "%5.1f%%", json["average"].get<double>());
  EXPECT_NE(pages[2].find(std::string("Quiz Avg : \x1b[0;1;33m") + average), std::string::npos)
      << pages[2];
  EXPECT_NE(pages[2].find("Quiz Avg : \x1b[0;1;33m" +
                          std::to_string(json["points_average"].get<int>()) + "\r"),
            std::string::npos)
      << pages[2];

  ASSERT_EQ(json["top_ten"].size(), 10u);
  size_t from = 0;
  for (const Json& row : json["top_ten"]) {
    const int correct = row["correct"];
    char pct[16];
    std::snprintf(pct, sizeof pct, "%5.1f%%", correct * 100.0 / 3);
    const std::string shown =
        std::string(18, ' ') + padded(row["name"], 25) + "  \x1b[0;1;32m" +
        (correct == 0 ? std::string("    0%") : std::string(pct)) + "  " +
        std::string(6 - std::to_string(row["points"].get<int>()).size(), ' ') +
        std::to_string(row["points"].get<int>());
    const size_t at = top_ten.find(shown, from);
    EXPECT_NE(at, std::string::npos) << shown << "\n" << top_ten;
    if (at != std::string::npos) from = at;
  }
  // Callers at each number of right answers: 0 to 3, twelve in all.
  int callers = 0;
  ASSERT_EQ(json["score_counts"].size(), 4u);
  for (const Json& count : json["score_counts"]) callers += count["callers"].get<int>();
  EXPECT_EQ(callers, 12);
}

TEST(ReportCommand, CsvTextAndRefusals) {
  Results r;
  const CommandRun csv = run_in(r.dir, "ztsysop", {"report", "1", "--format", "csv"});
  EXPECT_EQ(csv.exit_code, 0) << csv.error_output;
  EXPECT_EQ(csv.output.substr(0, csv.output.find("\r\n", 50) + 2),
            "question,letter,text,count,percent,correct\r\n"
            "1,A,Answer A,6,50.0,yes\r\n");
  const CommandRun text = run_in(r.dir, "ztsysop", {"report", "1"});
  EXPECT_NE(text.output.find("Quiz Avg :  50.0%\nPoints Avg : 15\n"), std::string::npos)
      << text.output;

  const struct {
    std::vector<std::string> args;
    std::string error;
  } refusals[] = {
      {{"report", "2"}, "ztsysop: ZTMENU.DAT: no selection \"2\" (the menu has 1 selection)\n"},
      {{"report", "1", "--format", "pdf"},
       "ztsysop: --format takes text, csv, json, html, ansi or ascii, not \"pdf\"\n"},
      {{"report", "1", "--output", "no/such/dir/page.html"},
       "ztsysop: no/such/dir/page.html: cannot write beside it: No such file or directory\n"},
      {{"report"}, "ztsysop: report: which selection? (ztsysop report NUMBER [--format F])\n"},
  };
  for (const auto& c : refusals) {
    const CommandRun run = run_in(r.dir, "ztsysop", c.args);
    EXPECT_EQ(run.exit_code, 1) << c.error;
    EXPECT_EQ(run.error_output, c.error);
    EXPECT_EQ(run.output, "");
  }
}

// The pixels of a PNG as RGBA rows; empty when it cannot be read.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  int count(unsigned char r, unsigned char g, unsigned char b) const {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      n += rgba[i] == r && rgba[i + 1] == g && rgba[i + 2] == b ? 1 : 0;
    }
    return n;
  }
};
Image read_png(const std::string& path) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  png.format = PNG_FORMAT_RGBA;
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) return {};
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  return image;
}

TEST(ReportCommand, HtmlPageRendersOnAPhoneWithBarsAndFetchesNothing) {
  const std::string chromium = chromium_path();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
  Results r;
  // A name that HTML must escape, and CP437 text shown as Unicode.
  r.dir.write_file("ZTUSERS.DAT",
                   padded("<b>ZO\x8E</b> & CO", 25) + r.dir.read_file("ZTUSERS.DAT").substr(25));
  const CommandRun run =
      run_in(r.dir, "ztsysop", {"report", "1", "--format", "html", "--output", "results.html"});
  ASSERT_EQ(run.exit_code, 0) << run.error_output;
  EXPECT_EQ(run.output, "");
  const std::string page = r.dir.read_file("results.html");
  EXPECT_NE(page.find("&lt;b&gt;ZOÄ&lt;/b&gt; &amp; CO"), std::string::npos);
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link", "://"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // One bar per answer, the correct one of each question marked.
  size_t bars = 0, correct = 0;
  for (size_t at = page.find("<rect class=\"bar"); at != std::string::npos;
       at = page.find("<rect class=\"bar", at + 1)) {
    ++bars;
    correct += page.compare(at, 24, "<rect class=\"bar correct") == 0 ? 1 : 0;
  }
  EXPECT_EQ(bars, 12u);
  EXPECT_EQ(correct, 3u);

  FileServer server(r.dir.path());
  const std::string shot = r.dir.file_path(".shot.png");
  const std::string net_log = r.dir.file_path(".net.json");
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  std::string command = headless_chromium(chromium, r.dir.file_path(".browser")) +
                        " --hide-scrollbars --window-size=360,2400 --screenshot=" + shot +
                        " --log-net-log=" + net_log + " " + origin + "/results.html >" +
                        r.dir.file_path(".browser.log") + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << r.dir.read_file(".browser.log");

  // The page was asked for, and nothing it refers to (a favicon is the
  // browser's own asking; a connection opened ahead that asked for nothing
  // fetched nothing).
  for (const std::string& request : server.requests()) {
    if (request.empty()) continue;
    EXPECT_TRUE(request == "GET /results.html HTTP/1.1" || request == "GET /favicon.ico HTTP/1.1")
        << request;
  }
  EXPECT_FALSE(server.requests().empty());
  // Nor anything elsewhere: no request in the browser's network log names the
  // page as its initiator.
  const Json log = Json::parse(std::ifstream(net_log), nullptr, false);
  ASSERT_FALSE(log.is_discarded());
  for (const Json& event : log["events"]) {
    const auto params = event.find("params");
    if (params == event.end() || !params->contains("initiator")) continue;
    const Json& initiator = (*params)["initiator"];
    if (initiator.is_string()) {
      EXPECT_NE(initiator.get<std::string>(), origin)
          << (params->contains("url") ? (*params)["url"].dump() : "");
    }
  }

  // The bars at 360 pixels: the plain ones and the correct ones in their colours.
  const Image image = read_png(shot);
  ASSERT_EQ(image.width, 360);
  EXPECT_GT(image.count(0x3b, 0x6f, 0xb6), 500);
  EXPECT_GT(image.count(0x2e, 0x8b, 0x57), 500);
}

}  // namespace
