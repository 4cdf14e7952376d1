#pragma once

class CommandArguments;

// "ztsysop report NUMBER|all|hall [--format F] [--output FILE] [--output-dir
// DIR] [--config FILE] [--show-answers]": a selection's results as the door's
// results review and top ten count them (text, csv, json, html, or an ansi or
// ascii bulletin for the board), every selection's at once with the hall of
// fame (all: text, json, a bulletin, or with --output-dir a set of html
// pages), or the hall of fame by itself; on standard output or in FILE (as
// report_output.h says: replaced whole, at once, so a web server never serves
// half a page, and never one of the door's own files). The correct answers
// are marked only where the menu shows them to callers, or with
// --show-answers. The board's name comes from line 2 of the configuration
// FILE (ZTDOOR.CFG when there is one).
void ReportCommand(CommandArguments& arguments);
