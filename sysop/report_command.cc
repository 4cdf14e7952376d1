/*
 * Carries out the report command: takes the options, refuses combinations that do not fit
 * together, gathers the results and sends them out. The option checks come before any results are
 * gathered, so a command refused by them writes nothing. The word given picks the path: "all" goes
 * through GatherAll, "hall" through hall_report, and anything else is taken as a selection number.
 * Each path makes one text for SendReport, except the html form of "all", which WritePageSet
 * writes as a set of pages.
 */
#include "sysop/report_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "local/command_line.h"
#include "sysop/menu_selection.h"
#include "sysop/page_set_output.h"
#include "sysop/report_all.h"
#include "sysop/report_bulletin.h"
#include "sysop/report_csv.h"
#include "sysop/report_hall.h"
#include "sysop/report_html.h"
#include "sysop/report_json.h"
#include "sysop/report_made.h"
#include "sysop/report_output.h"
#include "sysop/report_text.h"
#include "sysop/selection_results.h"

namespace {

bool one_of(const std::string& format, const std::vector<std::string>& formats) {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// Anything but "ansi" becomes ASCII, so callers must have ruled out the other formats first.
BulletinKind bulletin_kind(const std::string& format) {
  return format == "ansi" ? BulletinKind::kAnsi : BulletinKind::kAscii;
}

std::string selection_report(const std::string& number, const std::string& format,
                             const std::string& board, bool show_answers) {
  // The number checked against the same read of the menu its record comes from.
  const std::vector<MenuRecord> menu = read_whole_menu();
  // The index n - 1 below relies on n being from 1 to the menu's size: of 5 selections, number 5
  // is menu[4].
  const int32_t n = SelectionNumber(number, static_cast<int32_t>(menu.size()));
  // Every caller's score goes into JSON only: a league across boards ranks them.
  SelectionResults results =
      GatherResults(n, menu[static_cast<size_t>(n - 1)], show_answers,
                    format == "json" ? ResultsDetail::kEveryCaller : ResultsDetail::kTopTen);
  results.board = board;
  results.made = ReportMade();
  if (format == "csv") return ReportCsv(results);
  if (format == "json") return ReportJson(results);
  if (format == "html") return ReportHtml(results);
  if (format == "ansi" || format == "ascii") return ReportBulletin(results, bulletin_kind(format));
  // Reached for "text" alone, since ReportCommand has already refused names it does not know.
  return ReportText(results);
}

// Takes no show_answers, so --show-answers changes nothing in a hall report.
std::string hall_report(const std::string& format, const std::string& board) {
  HallReport hall = GatherHallReport();
  hall.board = board;
  hall.made = ReportMade();
  if (format == "csv") return HallCsv(hall);
  if (format == "json") return HallJson(hall);
  if (format == "html") return HallHtml(hall);
  if (format == "ansi" || format == "ascii") return HallBulletin(hall, bulletin_kind(format));
  return HallText(hall);
}

}  // namespace

void ReportCommand(CommandArguments& arguments) {
  const std::string format = arguments.value("--format").value_or("text");
  const std::optional<std::string> output = arguments.value("--output");
  const std::optional<std::string> output_dir = arguments.value("--output-dir");
  const std::optional<std::string> config = arguments.value("--config");
  const bool show_answers = arguments.flag("--show-answers");
  const std::string what =
      arguments.word("report: which selection? (ztsysop report NUMBER [--format F])");
  arguments.finish();
  const bool all = what == "all";
  if (all) {
    // There is no csv form for "all". The word "hall" is checked in the other branch, where csv is
    // accepted.
    if (!one_of(format, {"text", "json", "html", "ansi", "ascii"})) {
      throw CommandFailure("report all: --format takes text, json, html, ansi or ascii, not \"" +
                           format + "\"");
    }
    if (format == "html" && !output_dir) {
      throw CommandFailure("report all --format html writes a set of pages: give --output-dir DIR");
    }
  } else if (!one_of(format, {"text", "csv", "json", "html", "ansi", "ascii"})) {
    throw CommandFailure("--format takes text, csv, json, html, ansi or ascii, not \"" + format +
                         "\"");
  }
  // From here on, a given --output-dir means the page set of "all".
  if (output_dir && !(all && format == "html")) {
    throw CommandFailure("--output-dir is for report all --format html; give --output FILE");
  }
  // As that page set needs --output-dir, this also means it never comes with an --output file.
  if (output && output_dir) throw CommandFailure("--output and --output-dir: give one");
  // An option given with an empty value still counts as given, so it passes the tests above and
  // needs its own.
  if (output && output->empty()) throw CommandFailure("--output needs a file name");
  if (output_dir && output_dir->empty()) throw CommandFailure("--output-dir needs a directory");
  const std::string board = ReportBoardName(config);
  std::string text;
  if (all) {
    const AllResults results = GatherAll(board, ReportMade(), show_answers);
    if (format == "html") {
      WritePageSet(*output_dir, ReportAllPages(results));
      return;
    }
    // By now html has returned and csv has been refused, so the last branch gets only ansi or
    // ascii, as bulletin_kind requires.
    text = format == "json"   ? ReportAllJson(results)
           : format == "text" ? ReportAllText(results)
                              : ReportAllBulletin(results, bulletin_kind(format));
  } else if (what == "hall") {
    text = hall_report(format, board);
  } else {
    text = selection_report(what, format, board, show_answers);
  }
  // Without --output the optional is passed on with no value, and SendReport chooses where the
  // text goes.
  SendReport(output, text);
}
