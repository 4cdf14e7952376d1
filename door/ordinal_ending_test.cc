/*
 * Checks the ordinal endings against a table that includes zero, the teens and numbers above one
 * hundred.
 */
#include "door/ordinal_ending.h"

#include <gtest/gtest.h>

namespace {

// 111 to 113 and 99911 show that the teens rule looks at the last two digits, while 121 and 100001
// go by the last digit.
TEST(OrdinalEnding, Table) {
  const struct {
    int32_t number;
    const char* ending;
  } cases[] = {{0, "th"},   {1, "st"},    {2, "nd"},     {3, "rd"},     {4, "th"},   {10, "th"},
               {11, "th"},  {12, "th"},   {13, "th"},    {14, "th"},    {21, "st"},  {22, "nd"},
               {23, "rd"},  {100, "th"},  {101, "st"},   {111, "th"},   {112, "th"}, {113, "th"},
               {121, "st"}, {1002, "nd"}, {99911, "th"}, {100001, "st"}};
  for (const auto& c : cases) {
    EXPECT_EQ(OrdinalEnding(c.number), c.ending) << c.number;
  }
}

}  // namespace
