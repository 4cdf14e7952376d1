/*
 * Renders one HallReport as text, CSV, JSON, HTML or a bulletin. GatherHallReport fills in the
 * callers and the number of quizzes; board and made stay empty until its caller sets them, and the
 * JSON, the page and the bulletin read made. Names are held in CP437 and converted as the text,
 * CSV, JSON and HTML are written. WriteHallJson and HallHtmlTable produce just the list, so that a
 * larger document can embed it, and HallJson and HallHtml wrap them into whole ones.
 */
#include "sysop/report_hall.h"

#include "common/door_palette.h"
#include "common/menu_file.h"
#include "platform/screen/cp437_text.h"
#include "sysop/csv_cell.h"
#include "sysop/html_page.h"
#include "sysop/prompts.h"
#include "sysop/report_bulletin.h"

namespace {

std::string quizzes_text(int32_t n) { return std::to_string(n) + (n == 1 ? " quiz" : " quizzes"); }

}  // namespace

HallReport GatherHallReport() {
  HallReport hall;
  hall.callers = GatherHall(read_whole_menu(), &hall.quizzes);
  return hall;
}

std::string HallText(const HallReport& hall) {
  std::string out = "Hall Of Fame: " + quizzes_text(hall.quizzes) + "\n";
  out += " Rank  User Name                  Right  Quizzes\n";
  for (const HallEntry& caller : hall.callers) {
    // The name is padded to 25 while it is still CP437, one byte to a character; after the
    // conversion an accented letter takes more than one byte and the columns would shift.
    out += right_aligned(std::to_string(caller.rank), 5) + "  " +
           cp437_to_utf8(left_aligned(caller.name, 25)) + "  " +
           right_aligned(std::to_string(caller.correct), 5) + "  " +
           right_aligned(std::to_string(caller.quizzes), 7) + "\n";
  }
  return out;
}

std::string HallCsv(const HallReport& hall) {
  std::string out = "rank,name,correct,quizzes\r\n";
  for (const HallEntry& caller : hall.callers) {
    out += std::to_string(caller.rank) + "," + CsvCell(cp437_to_utf8(caller.name)) + "," +
           std::to_string(caller.correct) + "," + std::to_string(caller.quizzes) + "\r\n";
  }
  return out;
}

// Writes an array and no key, so the caller must have written the key or be at a place where a
// bare value may stand. With no callers the array is empty.
void WriteHallJson(const HallReport& hall, JsonText* json) {
  json->begin_array();
  for (const HallEntry& caller : hall.callers) {
    json->begin_object();
    json->number("rank", caller.rank);
    json->cp437("name", caller.name);
    json->number("correct", caller.correct);
    json->number("quizzes", caller.quizzes);
    json->end_object();
  }
  json->end_array();
}

std::string HallJson(const HallReport& hall) {
  JsonText json(1024 + 110 * hall.callers.size());
  json.begin_object();
  json.cp437("board", hall.board);
  json.string("made", hall.made);
  json.number("quizzes", hall.quizzes);
  json.key("hall_of_fame");
  WriteHallJson(hall, &json);
  json.end_object();
  return json.take_line();
}

std::string HallHtmlTable(const HallReport& hall, size_t most) {
  std::string out =
      "<table class=\"hall\"><thead><tr><th class=\"n\">#</th><th>Name</th>"
      "<th class=\"n\">Right</th><th class=\"n\">Quizzes</th></tr></thead><tbody>\n";
  // The rank is the entry's own and not the row's position. With fewer callers than most, all are
  // listed; with none, the table has just its heading.
  for (size_t i = 0; i < hall.callers.size() && i < most; ++i) {
    const HallEntry& caller = hall.callers[i];
    out += "<tr><td class=\"n\">" + std::to_string(caller.rank) + "</td><td class=\"t\">" +
           HtmlFromCp437(caller.name) + "</td><td class=\"n\">" + std::to_string(caller.correct) +
           "</td><td class=\"n\">" + std::to_string(caller.quizzes) + "</td></tr>\n";
  }
  return out + "</tbody></table>\n";
}

std::string HallHtml(const HallReport& hall, const std::string& index_link) {
  std::string body;
  if (!index_link.empty()) {
    body += "<nav><a href=\"" + HtmlText(index_link) + "\">All quizzes and polls</a></nav>\n";
  }
  body += "<h1>Hall of Fame</h1>\n<p class=\"meta\">Right answers over " +
          quizzes_text(hall.quizzes) + "</p>\n<section class=\"hall\">\n" +
          HallHtmlTable(hall, hall.callers.size()) + "</section>\n";
  body += "<footer>Made " + HtmlText(hall.made) +
          (hall.board.empty() ? "" : " on " + HtmlFromCp437(hall.board)) + "</footer>\n";
  return HtmlPage("Hall of Fame", body);
}

std::string HallBulletin(const HallReport& hall, BulletinKind kind) {
  Bulletin bulletin;
  std::vector<Bulletin::Line> top = {
      bulletin_parts::Title("Hall Of Fame", ""),
      {{ansi::kLightGrey, "Right answers over " + quizzes_text(hall.quizzes)}},
      bulletin_parts::Rule()};
  // Ten is the bulletin's own limit, passed to bulletin_parts::Hall. The rows join the title's
  // block; the rule and the date follow as a second one.
  for (const Bulletin::Line& line : bulletin_parts::Hall(hall.callers, 10)) top.push_back(line);
  bulletin.add_block(top);
  bulletin.add_block({{}, bulletin_parts::Rule(), bulletin_parts::Made(hall.made)});
  return bulletin.write(kind);
}
