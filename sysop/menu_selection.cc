/*
 * Turns the text of a menu number into a selection from 1 to the menu's count, or throws a
 * CommandFailure that quotes the text and gives the count.
 */
#include "sysop/menu_selection.h"

#include <optional>

#include "local/command_line.h"

int32_t SelectionNumber(const std::string& text) {
  return SelectionNumber(text, count_menu_records());
}

int32_t SelectionNumber(const std::string& text, int32_t count) {
  const std::optional<int32_t> n = parse_whole_number(text, 1, count);
  if (!n) {
    throw CommandFailure(std::string(kMenuFileName) + ": no selection \"" + text +
                         "\" (the menu has " + std::to_string(count) +
                         (count == 1 ? " selection)" : " selections)"));
  }
  return *n;
}
