/*
 * Checks the decoder against a table of inputs and expected UTF-8, covering named, decimal and
 * hexadecimal references, a name that gives two code points, and references that must stay
 * unchanged.
 */
#include "maker/html_entities.h"

#include <gtest/gtest.h>

TEST(DecodeHtmlEntities, NamedNumericAndLeftAlone) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"&quot;Hi&quot; &amp; &#039;bye&#039;", "\"Hi\" & 'bye'"},
      {"Pok&eacute;mon &Eacute;cole", "Pokémon École"},
      {"&#x2018;x&#X2019; &#8220;", "‘x’ “"},
      {"&nbsp;&frac12;&deg;", "\u00A0½°"},
      {"&NotEqualTilde;", "\u2242\u0338"},
      // What names nothing, or no character, stays as it was.
      {"&nosuch; &amp &#; &#xD800; &#0; a & b", "&nosuch; &amp &#; &#xD800; &#0; a & b"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeHtmlEntities(c.in), c.out) << c.in;
}
