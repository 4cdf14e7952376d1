#pragma once

#include <string>

class CommandArguments;

// "ztsysop report NUMBER|all|hall [--format F] [--output FILE] [--output-dir
// DIR] [--config FILE]": a selection's results as the door's results review
// and top ten count them (text, csv, json, html, or an ansi or ascii bulletin
// for the board), every selection's at once with the hall of fame (all: text,
// json, a bulletin, or with --output-dir a set of html pages), or the hall of
// fame by itself; on standard output or in FILE (replaced whole, at once, so
// a web server never serves half a page). The board's name comes from line 2
// of the configuration FILE (ZTDOOR.CFG when there is one).
void ReportCommand(CommandArguments& arguments);

// `text` into FILE: written beside it, then renamed over it, so readers see
// the old file or the new one; a failure leaves FILE as it was.
void write_replacing(const std::string& path, const std::string& text);
