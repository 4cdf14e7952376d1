/*
 * Checks the CP437 and UTF-8 conversions against literals, the screen's table and a
 * decode-and-append round trip over characters of one to four bytes.
 */
#include "platform/screen/cp437_text.h"

#include <gtest/gtest.h>

#include "platform/screen/cp437.h"

TEST(Cp437Text, EveryByteAsTheScreenDrawsItAndBack) {
  EXPECT_EQ(cp437_to_utf8(std::string("Caf\x82 \xC9\xCD\xBB \x01\x0D", 11)), "Café ╔═╗ ☺♪");
  // The count form is needed: a plain "\0" literal would make an empty string.
  EXPECT_EQ(cp437_to_utf8(std::string(1, '\0')), " ");
  // All 256 bytes in one text, appended after what is there: each the
  // screen's character for it.
  std::string every;
  std::string expected = "kept";
  for (int b = 0; b < 256; ++b) {
    every += static_cast<char>(b);
    append_utf8(cp437_to_unicode(static_cast<uint8_t>(b)), &expected);
  }
  std::string appended = "kept";
  append_cp437_as_utf8(every, &appended);
  EXPECT_EQ(appended, expected);
  const std::string text = "½ ░ π ╔ 😀";
  std::string back;
  for (size_t at = 0, length = 0; at < text.size(); at += length) {
    const long code = decode_utf8(text, at, &length);
    // Stops before a -1 is cast to a code point.
    ASSERT_GE(code, 0);
    append_utf8(static_cast<char32_t>(code), &back);
  }
  EXPECT_EQ(back, text);
  size_t length = 0;
  EXPECT_EQ(decode_utf8("\xE2\x82", 0, &length), -1);  // cut short
  EXPECT_EQ(length, 1u);
  // These three bytes would combine to D800h.
  EXPECT_EQ(decode_utf8("\xED\xA0\x80", 0, &length), -1);  // a surrogate
}
