#pragma once

class CommandArguments;

// "ztsysop report NUMBER [--format text|csv|json|html] [--output FILE]": the
// selection's results as the door's results review and top ten count them,
// on standard output or in FILE (replaced whole, at once, so a web server
// never serves half a page).
void ReportCommand(CommandArguments& arguments);
