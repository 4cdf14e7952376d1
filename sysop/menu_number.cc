/*
 * Lets the sysop pick a selection by number. PickSelection shows the listing first because that
 * sets MenuCount, the upper limit AskMenuNumber checks against.
 */
#include "sysop/menu_number.h"

#include "common/basic_number.h"
#include "common/menu_file.h"
#include "local/console_text.h"
#include "local/typed_number.h"
#include "sysop/field_input.h"
#include "sysop/menu_listing.h"
#include "sysop/prompts.h"
#include "sysop/sysop_state.h"

int32_t AskMenuNumber(const std::string& prompt) {
  const double n = drop_fraction(typed_value(field_input(prompt)));
  // The range is checked while n is still a double, so a huge entry cannot overflow the conversion
  // below.
  if (n < 1 || n > MenuCount) return 0;
  return static_cast<int32_t>(n);
}

int32_t PickSelection(const std::string& heading, const std::string& prompt) {
  cls();
  print_line(centred(heading));
  print_line();
  ShowMenuListing();
  if (MenuCount == 0) {
    press_any_key();
    return 0;
  }
  print_line();
  return AskMenuNumber(prompt);
}
