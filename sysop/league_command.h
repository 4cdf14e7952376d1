#pragma once

class CommandArguments;

// "ztsysop league FILE... [--format text|ansi|ascii|json|html] [--output
// FILE]": the JSON reports of one quiz from several boards ranked as one
// league (league.h), every caller with the board's name beside it, on
// standard output or in FILE (replaced whole, at once).
void LeagueCommand(CommandArguments& arguments);
