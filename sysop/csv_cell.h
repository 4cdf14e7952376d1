#pragma once

#include <string>

// One text cell of a CSV that a report writes (UTF-8), as a spreadsheet
// reads it back as that text:
// - a cell beginning with =, +, -, @, a tab or a CR is a formula to a
//   spreadsheet (a caller's name or answer could run one): it gets a single
//   quote in front, which the spreadsheet shows as text;
// - a cell holding a comma, a double quote or a line end goes in double
//   quotes, a quote inside doubled.
// Numbers the report counts are written as they are, not through here.
std::string CsvCell(const std::string& utf8);
