/*
 * Gathers the results of every menu selection and turns them into text, JSON, a bulletin or a set
 * of linked pages. GatherAll comes first and fills one AllResults; the report functions then work
 * from that alone, without reading the menu again. The hall of fame is counted from the same
 * response blocks as each quiz's own results, and ranked after the last selection. The hall and
 * every selection carry the same board and made texts.
 */
#include "sysop/report_all.h"

#include <set>

#include "common/blanks.h"
#include "common/door_palette.h"
#include "common/menu_file.h"
#include "common/response_file.h"
#include "platform/screen/cp437_text.h"
#include "sysop/html_page.h"
#include "sysop/prompts.h"
#include "sysop/report_bulletin.h"
#include "sysop/report_html.h"
#include "sysop/report_json.h"
#include "sysop/report_percent.h"
#include "sysop/report_text.h"

namespace {

std::string responses_text(int32_t n) {
  return std::to_string(n) + (n == 1 ? " response" : " responses");
}

// The page of each selection: its file's name, NAME.html; a name taken
// already (a damaged menu) or none gets the selection's number.
std::vector<std::string> page_names(const AllResults& all) {
  std::vector<std::string> names;
  // These two belong to the set's own pages, so a selection whose file would have either name gets
  // its number instead.
  std::set<std::string> taken = {"index.html", "hall.html"};
  for (const SelectionResults& results : all.selections) {
    std::string name = SelectionFileName(results.menu, ".html");
    // If selections 1 and 3 give the same name, the first keeps it and the third becomes
    // selection-3.html.
    if (name.empty() || taken.contains(name))
      name = "selection-" + std::to_string(results.number) + ".html";
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

// The names must run parallel to all.selections, because row i links to names[i].
std::string index_page(const AllResults& all, const std::vector<std::string>& names) {
  std::string body = "<h1>Quizzes and Polls</h1>\n";
  if (!all.hall.board.empty())
    body += "<p class=\"meta\">" + HtmlFromCp437(all.hall.board) + "</p>\n";
  body +=
      "<section class=\"index\">\n<div class=\"scroll\"><table class=\"selections\"><thead><tr>"
      "<th>Title</th><th>Kind</th><th class=\"n\">Responses</th><th class=\"n\">Average</th>"
      "</tr></thead><tbody>\n";
  for (size_t i = 0; i < all.selections.size(); ++i) {
    const SelectionResults& results = all.selections[i];
    // Menu titles are CP437 and need HtmlFromCp437, while file names go through HtmlText. A poll
    // has no average, but its cell is still written, so that each row keeps four columns.
    body += "<tr><td class=\"t\"><a href=\"" + HtmlText(names[i]) + "\">" +
            HtmlFromCp437(results.menu.MenuName.trimmed()) + "</a></td><td>" +
            (results.quiz() ? "Quiz" : "Poll") + "</td><td class=\"n\">" +
            std::to_string(results.responses) + "</td><td class=\"n\">" +
            (results.quiz() ? PercentNumber(results.average_tenths) + "%" : "") + "</td></tr>\n";
  }
  body += "</tbody></table></div>\n</section>\n";
  body += "<section class=\"hall\">\n<h2>Hall of Fame</h2>\n" + HallHtmlTable(all.hall, 10) +
          "<p><a href=\"hall.html\">Every caller</a></p>\n</section>\n";
  body += "<footer>Made " + HtmlText(all.hall.made) + "</footer>\n";
  return HtmlPage("Quizzes and Polls", body);
}

}  // namespace

AllResults GatherAll(const std::string& board, const std::string& made, bool show_answers) {
  AllResults all;
  const std::vector<MenuRecord> menu = read_whole_menu();
  HallOfFame hall;
  // Adds to the one hall by reference, so the figures build up from quiz to quiz. GatherResults
  // gets its address, so it has to live as long as the loop.
  const ResponseBlockUse count_hall = [&](const ResponseBlock& block) { hall.add(block); };
  for (size_t i = 0; i < menu.size(); ++i) {
    const bool quiz = menu[i].is_quiz();
    // Must come before GatherResults, which hands over the quiz's blocks: they have to be added to
    // a quiz already started. A poll starts none and passes no callback, so its responses never
    // reach the hall.
    if (quiz) hall.start_quiz();
    all.selections.push_back(GatherResults(static_cast<int32_t>(i + 1), menu[i], show_answers,
                                           ResultsDetail::kTopTen, quiz ? &count_hall : nullptr));
    all.selections.back().board = board;
    all.selections.back().made = made;
  }
  // Ranked only after the loop, as a later quiz can still change a caller's figures.
  all.hall.callers = hall.ranked();
  all.hall.quizzes = hall.quizzes();
  all.hall.board = board;
  all.hall.made = made;
  return all;
}

std::string ReportAllText(const AllResults& all) {
  std::string out;
  for (const SelectionResults& results : all.selections) out += ReportText(results) + "\n";
  return out + HallText(all.hall);
}

std::string ReportAllJson(const AllResults& all) {
  JsonText json(4096 + 110 * all.hall.callers.size() + 60000 * all.selections.size());
  json.begin_object();
  json.cp437("board", all.hall.board);
  json.string("made", all.hall.made);
  // The key names the array opened next. Each WriteReportJson call then writes into this same
  // writer, so the calls have to stay between begin_array and end_array.
  json.key("selections");
  json.begin_array();
  for (const SelectionResults& results : all.selections) WriteReportJson(results, &json);
  json.end_array();
  json.number("quizzes", all.hall.quizzes);
  json.key("hall_of_fame");
  WriteHallJson(all.hall, &json);
  json.end_object();
  return json.take_line();
}

std::string ReportAllBulletin(const AllResults& all, BulletinKind kind) {
  Bulletin bulletin;
  bulletin.add_block(
      {bulletin_parts::Title("Top Scores Of ", "Every Quiz"), bulletin_parts::Rule()});
  for (const SelectionResults& results : all.selections) {
    // The block begins as a single line of two spans. Until the ranked rows are added,
    // block.back() is that line, so everything that belongs on it has to be appended before them.
    std::vector<Bulletin::Line> block = {
        {{ansi::kWhite, results.menu.MenuName.trimmed()},
         {ansi::kLightGrey, "  " + responses_text(results.responses)}}};
    if (results.quiz()) {
      block.back().push_back({ansi::kLightGrey, ", average "});
      block.back().push_back({ansi::kLightGreen, trim_blanks(results.average)});
      // Three rows at most; a quiz with fewer callers gives fewer, and one with none leaves just
      // the column heading.
      for (const Bulletin::Line& line :
           bulletin_parts::Ranked(results.top_ten, 3, results.points())) {
        block.push_back(line);
      }
    } else {
      block.back().push_back({ansi::kLightGrey, " (a poll)"});
    }
    block.push_back({});
    bulletin.add_block(block);
  }
  std::vector<Bulletin::Line> hall = {bulletin_parts::Title("Hall Of Fame", ""),
                                      bulletin_parts::Rule()};
  for (const Bulletin::Line& line : bulletin_parts::Hall(all.hall.callers, 10))
    hall.push_back(line);
  bulletin.add_block(hall);
  bulletin.add_block({{}, bulletin_parts::Rule(), bulletin_parts::Made(all.hall.made)});
  return bulletin.write(kind);
}

PageSet ReportAllPages(const AllResults& all) {
  // Worked out once and used for both the links and the pages, so that each link on the index
  // leads to a page of the set.
  const std::vector<std::string> names = page_names(all);
  PageSet pages = {{"index.html", index_page(all, names)}};
  for (size_t i = 0; i < all.selections.size(); ++i) {
    pages.emplace_back(names[i], ReportHtml(all.selections[i], "index.html"));
  }
  pages.emplace_back("hall.html", HallHtml(all.hall, "index.html"));
  return pages;
}
