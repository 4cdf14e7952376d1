#pragma once

#include <string>

class CommandArguments;

// "ztmaker --export NAME [--format aiken|json]": NAME.QUE on standard
// output, as Aiken text (UTF-8; the default) or as JSON that imports back
// to the same bytes (question_json_writer.h).
void ExportCommand(const std::string& name, CommandArguments& arguments);
