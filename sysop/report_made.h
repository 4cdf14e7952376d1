#pragma once

#include <optional>
#include <string>

// When a report is made, from the PC's clock (ZT_CLOCK replaces it):
// "YYYY-MM-DD HH:MM", the same on every board of a network.
std::string ReportMade();

// The board's name for a report: line 2 of the door's configuration file,
// `config` when given (a failure names it when it cannot be read), else
// ZTDOOR.CFG in the door's directory when there is one; empty when there is
// none.
std::string ReportBoardName(const std::optional<std::string>& config);
