/*
 * Turns the words of a "league" command into one finished document. LeagueCommand takes its
 * arguments, checks them, has ReadLeague read and rank the reports, and passes the resulting
 * League to one renderer for the chosen format. Each renderer only lays out what it is given, in
 * the order it is given, and returns the whole document as a string, which goes to SendReport in
 * one piece. Text, JSON and HTML keep the reports' UTF-8; the two bulletin formats convert names
 * to CP437 first.
 */
#include "sysop/league_command.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/door_palette.h"
#include "local/command_line.h"
#include "local/cp437_from_utf8.h"
#include "sysop/bulletin.h"
#include "sysop/html_page.h"
#include "sysop/league.h"
#include "sysop/prompts.h"
#include "sysop/report_bulletin.h"
#include "sysop/report_made.h"
#include "sysop/report_output.h"
#include "sysop/report_percent.h"

namespace {

using Json = nlohmann::ordered_json;

// UTF-8 from a report as CP437 for a bulletin; a character CP437 lacks shows
// as "?".
std::string cp437_shown(const std::string& utf8) {
  // The whole text is tried first; only if that fails is it taken character by character, so one
  // character without a CP437 form costs one "?" and not the whole name. The message left in
  // `problem` is not used.
  std::string problem;
  if (std::optional<std::string> cp437 = cp437_from_utf8(utf8, &problem)) return *cp437;
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      // In this fallback a control character, a line feed for instance, becomes a blank, so that
      // it cannot break up the bulletin's line.
      out += static_cast<char>(c >= 32 ? c : ' ');
      continue;
    }
    // The lead byte tells the length of the sequence: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4.
    // The loop's own ++i steps over one of those bytes, hence `length - 1` below.
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    std::optional<std::string> one = cp437_from_utf8(utf8.substr(i, length), &problem);
    out += one && one->size() == 1 ? *one : "?";
    i += length - 1;
  }
  return out;
}

// Right-aligned in six places, the width the "Pct" heading has in the text and bulletin tables.
// The size is compared before the subtraction because an unsigned difference would wrap for a
// longer number; such a number shows whole.
std::string share_text(int64_t tenths) {
  const std::string number = PercentNumber(tenths) + "%";
  return std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number;
}

// Pads UTF-8 text to `width` characters (code points), cut at it.
std::string padded(const std::string& utf8, size_t width) {
  // `shown` counts characters while `i` counts bytes: "é" moves `i` by 2 and `shown` by 1, so
  // accented names still line up. `shown` stops at `width` at the latest, which keeps the final
  // subtraction from wrapping.
  std::string out;
  size_t shown = 0;
  for (size_t i = 0; i < utf8.size() && shown < width; ++shown) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    out += utf8.substr(i, length);
    i += length;
  }
  return out + std::string(width - shown, ' ');
}

// Right-aligns by bytes, so it suits digits and plain ASCII headings. Text wider than its column
// is kept whole and pushes the rest of the line along: 12345 in 3 places stays "12345".
std::string counted_text(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string counted(int64_t n, size_t width) { return counted_text(std::to_string(n), width); }

std::string league_text(const League& league) {
  std::string out = "League: " + league.name + " (" + league.file + ")\n";
  for (const LeagueBoard& board : league.boards) {
    out += "Board: " + board.board + ", " + std::to_string(board.responses) + " responses, made " +
           board.made + "\n";
  }
  // The widths here must match those of the rows below: 5, 25, 25 and 6, with two blanks between
  // columns. "  Points" is two blanks and six letters, as wide as the points of a row.
  out += "\n" + counted_text("Rank", 5) + "  " + padded("User Name", 25) + "  " +
         padded("Board", 25) + "  " + counted_text("Pct", 6);
  out += league.points ? "  Points\n" : "\n";
  for (const LeagueEntry& caller : league.callers) {
    out += counted(caller.rank, 5) + "  " + padded(caller.name, 25) + "  " +
           padded(caller.board, 25) + "  " + share_text(caller.share_tenths);
    if (league.points) out += "  " + counted(caller.points, 6);
    out += "\n";
  }
  return out;
}

std::string league_json(const League& league) {
  // An ordered_json keeps its keys in the order they are assigned, so the order of these
  // statements is the order in the output.
  Json out;
  out["name"] = league.name;
  out["file"] = league.file;
  out["tag_line"] = league.tag_line;
  out["made"] = league.made;
  Json boards = Json::array();
  for (const LeagueBoard& board : league.boards) {
    boards.push_back({{"board", board.board},
                      {"responses", board.responses},
                      {"average", board.average},
                      {"made", board.made}});
  }
  out["boards"] = boards;
  Json callers = Json::array();
  for (const LeagueEntry& caller : league.callers) {
    // Right answers and points are both written whichever of them ranks the league, unlike the
    // tables, which show points only when they rank it. The share goes out as a number in percent:
    // 875 tenths become 87.5.
    callers.push_back({{"rank", caller.rank},
                       {"name", caller.name},
                       {"board", caller.board},
                       {"correct", caller.correct},
                       {"points", caller.points},
                       {"share", static_cast<double>(caller.share_tenths) / 10.0}});
  }
  out["callers"] = callers;
  return out.dump(2) + "\n";
}

// Texts from the reports go through HtmlText before they join the markup; numbers are put in as
// they are. The heading cell and the row cell for points hang on the same flag, so that the
// columns agree.
std::string league_html(const League& league) {
  std::string body = "<h1>" + HtmlText(league.name) + " - League</h1>\n";
  if (!league.tag_line.empty()) body += "<p class=\"tag\">" + HtmlText(league.tag_line) + "</p>\n";
  body += "<p class=\"meta\">";
  for (size_t i = 0; i < league.boards.size(); ++i) {
    body += (i > 0 ? " &middot; " : "") + HtmlText(league.boards[i].board) + " (" +
            std::to_string(league.boards[i].responses) + ")";
  }
  body +=
      "</p>\n<section class=\"league\">\n<table class=\"league\"><thead><tr><th "
      "class=\"n\">#</th><th>Name</th><th>Board</th><th class=\"n\">Pct</th>";
  if (league.points) body += "<th class=\"n\">Points</th>";
  body += "</tr></thead><tbody>\n";
  for (const LeagueEntry& caller : league.callers) {
    body += "<tr><td class=\"n\">" + std::to_string(caller.rank) + "</td><td class=\"t\">" +
            HtmlText(caller.name) + "</td><td class=\"t\">" + HtmlText(caller.board) +
            "</td><td class=\"n\">" + PercentNumber(caller.share_tenths) + "%</td>";
    if (league.points) body += "<td class=\"n\">" + std::to_string(caller.points) + "</td>";
    body += "</tr>\n";
  }
  body += "</tbody></table>\n</section>\n<footer>Made " + HtmlText(league.made) + "</footer>\n";
  return HtmlPage(HtmlText(league.name) + " - League", body);
}

// Narrower than the text table: 3 + 2 + 25 + 2 + 20 + 2 + 6 makes 60 columns, 68 with points,
// which fits a screen of 80. Title, boards and heading form one block, and each caller is a block
// of its own.
std::string league_bulletin(const League& league, BulletinKind kind) {
  Bulletin bulletin;
  std::vector<Bulletin::Line> top = {bulletin_parts::Title("League Of ", cp437_shown(league.name)),
                                     bulletin_parts::Rule()};
  for (const LeagueBoard& board : league.boards) {
    // Converted to CP437 before anything is aligned: there a character is one byte, so its length
    // is also its width on the screen.
    top.push_back({{ansi::kYellow, cp437_shown(board.board)},
                   {ansi::kLightGrey, "  " + std::to_string(board.responses) + " responses"}});
  }
  top.push_back({});
  top.push_back(
      {{ansi::kLightGrey, counted_text("#", 3) + "  " + left_aligned("User Name", 25) + "  " +
                              left_aligned("Board", 20) + "  " + counted_text("Pct", 6) +
                              (league.points ? "  Points" : "")}});
  bulletin.add_block(top);
  for (const LeagueEntry& caller : league.callers) {
    Bulletin::Line line = {{ansi::kLightRed, counted(caller.rank, 3) + "  "},
                           {ansi::kYellow, left_aligned(cp437_shown(caller.name), 25) + "  "},
                           {ansi::kLightCyan, left_aligned(cp437_shown(caller.board), 20) + "  "},
                           {ansi::kLightGreen, share_text(caller.share_tenths)}};
    if (league.points) line.push_back({ansi::kLightCyan, "  " + counted(caller.points, 6)});
    bulletin.add_block({line});
  }
  bulletin.add_block({{}, bulletin_parts::Rule(), bulletin_parts::Made(league.made)});
  return bulletin.write(kind);
}

}  // namespace

void LeagueCommand(CommandArguments& arguments) {
  const std::string format = arguments.value("--format").value_or("text");
  const std::optional<std::string> output = arguments.value("--output");
  std::vector<std::string> paths;
  paths.push_back(arguments.word("league: which reports? (ztsysop league FILE... [--format F])"));
  try {
    // The loop has no other end than the CommandFailure thrown when no word is left. That failure
    // is swallowed here, so its text can be empty; the first word, taken above, is the one that
    // must be there.
    for (;;) paths.push_back(arguments.word(""));
  } catch (const CommandFailure&) {
    // No word left.
  }
  arguments.finish();
  // The options are checked before ReadLeague, so a mistyped format fails before a report is
  // opened.
  if (format != "text" && format != "ansi" && format != "ascii" && format != "json" &&
      format != "html") {
    throw CommandFailure("league: --format takes text, ansi, ascii, json or html, not \"" + format +
                         "\"");
  }
  if (output && output->empty()) throw CommandFailure("--output needs a file name");
  League league = ReadLeague(paths);
  // Set before rendering because the JSON, HTML and bulletin forms print it; the text form shows
  // only the time of each board's report.
  league.made = ReportMade();
  std::string text;
  if (format == "json") {
    text = league_json(league);
  } else if (format == "html") {
    text = league_html(league);
  } else if (format == "text") {
    text = league_text(league);
  } else {
    // The check above leaves only "ansi" and "ascii" for this branch. A format added there needs a
    // branch of its own here, or it would come out as an ASCII bulletin.
    text = league_bulletin(league, format == "ansi" ? BulletinKind::kAnsi : BulletinKind::kAscii);
  }
  SendReport(output, text);
}
