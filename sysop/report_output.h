#pragma once

#include <optional>
#include <string>

// Where a report goes with --output PATH: every format's page is written here.
//
// - A missing name or a regular file is replaced whole and at once: the page
//   is written beside it and renamed over it, so readers (a web server) see
//   the old page or the new one, never a part, and a failure leaves it as it
//   was. A new page gets the mode a new file of the user's gets.
// - A link is followed to the file it leads to, and that file is replaced
//   (the link stays); a link that leads nowhere is refused.
// - A FIFO or a character device (/dev/null, a terminal) is written through,
//   as the shell's ">" would; it never becomes a regular file.
// - A directory, a block device or a socket is refused.
// - The door's own files are refused, whatever name or link leads to them:
//   ZTMENU.DAT, ZTUSERS.DAT, MENU.TMP, the .QUE and .RES files and the
//   configuration (.CFG) files of the door's directory (the current one), and
//   the BBS's drop files wherever they lie.
//
// A refusal or a failure is a CommandFailure naming PATH and saying why.
void WriteReportOutput(const std::string& path, const std::string& text);

// A report to --output PATH as above, or to standard output without one.
void SendReport(const std::optional<std::string>& output, const std::string& text);
