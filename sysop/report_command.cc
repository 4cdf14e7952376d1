#include "sysop/report_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/menu_file.h"
#include "local/command_line.h"
#include "platform/process/write_all.h"
#include "sysop/menu_selection.h"
#include "sysop/report_csv.h"
#include "sysop/report_html.h"
#include "sysop/report_json.h"
#include "sysop/report_text.h"
#include "sysop/selection_results.h"

namespace {

std::string failed(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// The page beside FILE first, then renamed over it: readers see the old page
// or the new one, never a part, and a failure leaves FILE as it was.
void write_replacing(const std::string& path, const std::string& text) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw CommandFailure(failed(path, "cannot write beside it"));
  // What a plain create would give (mkstemp makes it private): a published
  // page is read by the web server.
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, text);
  const std::string error = ok ? "" : failed(path, "write failed");
  if (close(fd) != 0 && ok) ok = false;
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string renaming = failed(path, "cannot replace it");
    unlink(temporary.c_str());
    throw CommandFailure(renaming);
  }
  if (!ok) {
    unlink(temporary.c_str());
    throw CommandFailure(error.empty() ? failed(path, "write failed") : error);
  }
}

}  // namespace

void ReportCommand(CommandArguments& arguments) {
  const std::string format = arguments.value("--format").value_or("text");
  const std::optional<std::string> output = arguments.value("--output");
  const std::string number =
      arguments.word("report: which selection? (ztsysop report NUMBER [--format F])");
  arguments.finish();
  if (format != "text" && format != "csv" && format != "json" && format != "html") {
    throw CommandFailure("--format takes text, csv, json or html, not \"" + format + "\"");
  }
  if (output && output->empty()) throw CommandFailure("--output needs a file name");
  const int32_t n = SelectionNumber(number);
  const SelectionResults results = GatherResults(n, read_menu_record(n));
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
    write_replacing(*output, text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}
