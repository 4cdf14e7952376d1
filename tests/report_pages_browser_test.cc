// The published pages as visitors read them, in headless Chromium at a
// phone's 360 pixels and a desktop's 1200: every page of a report set and a
// league's page fit the width (nothing overflows sideways), the chart's
// labels keep one size at both widths, the links of the set lead to its own
// pages, and nothing else is fetched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/command_run.h"
#include "tests/file_server.h"
#include "tests/headless_chromium.h"
#include "tests/report_fixture.h"

namespace {

// The test's own page: each page under test in a frame of each width; when
// all have loaded, what each measured goes into the page's text, which
// Chromium's --dump-dom prints. The pages forbid scripts of their own; this
// one reads them from outside, as a visitor's browser lays them out.
std::string measuring_page(const std::vector<std::string>& pages) {
  std::string frames;
  for (const std::string& page : pages) {
    for (int width : {360, 1200}) {
      frames += "<iframe data-page=\"" + page + "\" width=\"" + std::to_string(width) +
                "\" height=\"800\" src=\"" + page + "\"></iframe>\n";
    }
  }
  return "<!DOCTYPE html><html><body>\n" + frames +
         "<pre id=\"out\"></pre>\n<script>\n"
         "window.onload = () => {\n"
         "  const lines = [];\n"
         "  for (const frame of document.querySelectorAll('iframe')) {\n"
         "    const doc = frame.contentDocument;\n"
         "    const root = doc.documentElement;\n"
         "    const labels = [...doc.querySelectorAll('svg.chart text')]\n"
         "        .map(t => getComputedStyle(t).fontSize);\n"
         "    const body = getComputedStyle(doc.body).fontSize;\n"
         "    const links = [...doc.querySelectorAll('a')].map(a => a.getAttribute('href'));\n"
         "    lines.push(['PAGE', frame.dataset.page, frame.width, 'scroll', root.scrollWidth,\n"
         "                'client', root.clientWidth, 'body', body,\n"
         "                'labels', [...new Set(labels)].join(',') || 'none',\n"
         "                'links', links.join(',') || 'none'].join(' '));\n"
         "  }\n"
         "  document.getElementById('out').textContent = lines.join('\\n');\n"
         "};\n"
         "</script></body></html>\n";
}

TEST(ReportPagesBrowser, EveryPageFitsAPhoneAndADesktopAndFetchesOnlyItsSet) {
  const std::string chromium = chromium_path();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
  ReportBoard board;
  const CommandRun set =
      run_in(board.dir, "ztsysop", {"report", "all", "--format", "html", "--output-dir", "site"});
  ASSERT_EQ(set.exit_code, 0) << set.error_output;
  // A league of the board with itself under another name, on the same site.
  const CommandRun json = run_in(board.dir, "ztsysop", {"report", "1", "--format", "json"});
  std::string other = json.output;
  const std::string name = "\"board\": \"Harbour Light BBS\"";
  other.replace(other.find(name), name.size(), "\"board\": \"A Board With A Long Name Indeed\"");
  board.dir.write_file("one.json", json.output);
  board.dir.write_file("two.json", other);
  const CommandRun league = run_in(
      board.dir, "ztsysop",
      {"league", "one.json", "two.json", "--format", "html", "--output", "site/league.html"});
  ASSERT_EQ(league.exit_code, 0) << league.error_output;

  const std::vector<std::string> pages = {"index.html", "TRIVIA.html", "PETS.html",
                                          "CAPS.html",  "hall.html",   "league.html"};
  board.dir.write_file("site/.measure.html", measuring_page(pages));
  FileServer server(board.dir.file_path("site"));
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string dom = board.dir.file_path(".dom.html");
  const std::string command = headless_chromium(chromium, board.dir.file_path(".browser")) +
                              " --virtual-time-budget=5000 --dump-dom " + origin +
                              "/.measure.html >" + dom + " 2>" +
                              board.dir.file_path(".browser.log");
  ASSERT_EQ(std::system(command.c_str()), 0) << board.dir.read_file(".browser.log");
  const std::string measured = board.dir.read_file(".dom.html");

  static const std::regex row(
      "PAGE (\\S+) (\\d+) scroll (\\d+) client (\\d+) body (\\S+) labels (\\S+) links ([^\\s<]+)");
  size_t rows = 0;
  for (std::sregex_iterator it(measured.begin(), measured.end(), row), end; it != end; ++it) {
    const std::smatch& m = *it;
    ++rows;
    const std::string where = m[1].str() + " at " + m[2].str() + " px";
    EXPECT_LE(std::stoi(m[3]), std::stoi(m[4])) << where << " overflows sideways";
    EXPECT_EQ(m[5], "16px") << where;
    // The chart's labels are set in pixels, the same at every width.
    const bool charted = m[1] == "TRIVIA.html" || m[1] == "PETS.html" || m[1] == "CAPS.html";
    EXPECT_EQ(m[6], charted ? "14px" : "none") << where;
    // The set links only to its own pages.
    if (m[7] != "none") {
      std::stringstream links(m[7]);
      for (std::string link; std::getline(links, link, ',');) {
        EXPECT_TRUE(std::find(pages.begin(), pages.end(), link) != pages.end())
            << where << " links to " << link;
      }
    }
  }
  EXPECT_EQ(rows, pages.size() * 2) << measured;
  // Only the measuring page, the pages of the set and the browser's own
  // favicon were asked for.
  for (const std::string& request : server.requests()) {
    if (request.empty() || request == "GET /favicon.ico HTTP/1.1" ||
        request == "GET /.measure.html HTTP/1.1") {
      continue;
    }
    bool ours = false;
    for (const std::string& page : pages) ours = ours || request == "GET /" + page + " HTTP/1.1";
    EXPECT_TRUE(ours) << request;
  }
}

}  // namespace
