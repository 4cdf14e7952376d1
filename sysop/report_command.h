#pragma once

class CommandArguments;

// "ztsysop report NUMBER [--format text|csv|json|html] [--output FILE]
// [--show-answers]": the selection's results as the door's results review and
// top ten count them, on standard output or in FILE (as report_output.h
// says: replaced whole, at once, so a web server never serves half a page,
// and never one of the door's own files). The correct answers are marked
// only where the menu shows them to callers, or with --show-answers.
void ReportCommand(CommandArguments& arguments);
