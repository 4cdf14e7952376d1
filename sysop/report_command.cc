#include "sysop/report_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/menu_file.h"
#include "local/command_line.h"
#include "sysop/menu_selection.h"
#include "sysop/report_csv.h"
#include "sysop/report_html.h"
#include "sysop/report_json.h"
#include "sysop/report_output.h"
#include "sysop/report_text.h"
#include "sysop/selection_results.h"

void ReportCommand(CommandArguments& arguments) {
  const std::string format = arguments.value("--format").value_or("text");
  const std::optional<std::string> output = arguments.value("--output");
  const bool show_answers = arguments.flag("--show-answers");
  const std::string number =
      arguments.word("report: which selection? (ztsysop report NUMBER [--format F])");
  arguments.finish();
  if (format != "text" && format != "csv" && format != "json" && format != "html") {
    throw CommandFailure("--format takes text, csv, json or html, not \"" + format + "\"");
  }
  if (output && output->empty()) throw CommandFailure("--output needs a file name");
  const int32_t n = SelectionNumber(number);
  const SelectionResults results = GatherResults(n, read_menu_record(n), show_answers);
  std::string text;
  if (format == "csv") {
    text = ReportCsv(results);
  } else if (format == "json") {
    text = ReportJson(results);
  } else if (format == "html") {
    text = ReportHtml(results);
  } else {
    text = ReportText(results);
  }
  if (output) {
    WriteReportOutput(*output, text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}
