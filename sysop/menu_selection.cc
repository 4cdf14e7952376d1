/*
 * Checks a command's menu number against the current record count and throws CommandFailure if it
 * does not fit. An empty menu leaves the range 1 to 0, which no number meets.
 */
#include "sysop/menu_selection.h"

#include <optional>

#include "local/command_line.h"

int32_t SelectionNumber(const std::string& text) {
  const int32_t count = count_menu_records();
  const std::optional<int32_t> n = parse_whole_number(text, 1, count);
  if (!n) {
    throw CommandFailure(std::string(kMenuFileName) + ": no selection \"" + text +
                         "\" (the menu has " + std::to_string(count) +
                         (count == 1 ? " selection)" : " selections)"));
  }
  return *n;
}
