#pragma once

#include <string>

class CommandArguments;

// "ztmaker --export NAME": NAME.QUE as Aiken text (UTF-8) on standard output.
void ExportCommand(const std::string& name, CommandArguments& arguments);
