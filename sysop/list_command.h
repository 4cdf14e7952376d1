#pragma once

class CommandArguments;

// "ztsysop list [--json]": the menu on standard output, one selection a line
// as the menu listing has it, or as a JSON array of objects.
void ListCommand(CommandArguments& arguments);
