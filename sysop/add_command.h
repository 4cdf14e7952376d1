#pragma once

class CommandArguments;

// "ztsysop add NAME --title TEXT [--hide-answers] [--timed SECONDS]": puts
// NAME.QUE on the menu as adding a selection from disk does (the kind, the
// question count and the points flag from the file; a stale NAME.RES deleted
// first) and prints the new selection's number.
void AddCommand(CommandArguments& arguments);
