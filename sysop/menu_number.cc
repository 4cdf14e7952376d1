#include "sysop/menu_number.h"

#include "common/basic_number.h"
#include "sysop/field_input.h"
#include "sysop/prompts.h"
#include "sysop/sysop_state.h"

int32_t AskMenuNumber(const std::string& prompt) {
  const double n = drop_fraction(typed_value(field_input(prompt)));
  if (n < 1 || n > MenuCount) return 0;
  return static_cast<int32_t>(n);
}
