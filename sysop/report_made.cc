/*
 * Supplies the two facts a report prints about itself: when it was made and which board it comes
 * from.
 */
#include "sysop/report_made.h"

#include <cstdio>

#include "common/blanks.h"
#include "common/text_file.h"
#include "local/command_line.h"
#include "platform/dos/clock.h"

namespace {
constexpr char kDefaultConfig[] = "ZTDOOR.CFG";
}  // namespace

std::string ReportMade() {
  const DosDateTime now = dos_get_date_time();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute);
  return text;
}

std::string ReportBoardName(const std::optional<std::string>& config) {
  DosError error = kDosOk;
  TextFile file = TextFile::open(config.value_or(kDefaultConfig), &error);
  // Only a configuration the caller named is an error when it cannot be opened; a missing
  // ZTDOOR.CFG just leaves the name empty.
  if (error != kDosOk || !file.is_open()) {
    if (config) throw CommandFailure(*config + ": cannot read the configuration");
    return "";
  }
  // Line 2; a file of one line names no board.
  if (file.at_end()) return "";
  file.read_line();
  if (file.at_end()) return "";
  return trim_blanks(file.read_line());
}
