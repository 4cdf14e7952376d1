/*
 * Builds a CSV cell, adding the formula guard before the quoting, so that =1,2 gets both and
 * becomes "'=1,2".
 */
#include "sysop/csv_cell.h"

std::string CsvCell(const std::string& utf8) {
  std::string text = utf8;
  if (!text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos) {
    text.insert(0, 1, '\'');
  }
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}
