#include "maker/plain_cp437.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen/cp437_text.h"

namespace {

TEST(PlainCp437, CharactersCp437LacksWrittenPlainly) {
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"Caf\xC3\xA9", "Caf\x82"},                        // CP437's own: as the screen's table
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D", "\"quoted\""},  // curly quotes
      {"it\xE2\x80\x99s", "it's"},                       // apostrophe
      {"1\xE2\x80\x93"
       "2 \xE2\x80\x94 3",
       "1-2 -- 3"},                       // dashes
      {"wait\xE2\x80\xA6", "wait..."},    // ellipsis
      {"S\xC3\xA3o Paulo", "Sao Paulo"},  // letters with marks CP437 lacks
      {"K\xC3\xB8"
       "benhavn",
       "Kobenhavn"},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xA2"
       "dz"},                                      // ó is CP437's own
      {"5 \xE2\x82\xAC", "5 EUR"},                 // euro sign
      {"Brand\xE2\x84\xA2", "Brand(TM)"},          // trade mark
      {"hy\xC2\xADphen", "hyphen"},                // soft hyphen dropped
      {"\xE2\x80\x8Fright\xE2\x80\x8E", "right"},  // direction marks dropped
      {"zero\xE2\x80\x8Bwidth", "zerowidth"},
  };
  for (const auto& c : cases) {
    PlainCp437 text;
    std::string problem;
    EXPECT_EQ(text.convert(c.utf8, &problem), std::optional<std::string>(c.cp437)) << c.utf8;
    EXPECT_EQ(problem, "") << c.utf8;
  }
}

TEST(PlainCp437, OnlyWhatHasNoRenderingIsRefused) {
  const struct {
    const char* utf8;
    const char* problem;
  } cases[] = {
      {"\xE4\xB8\xAD", "U+4E2D \"\xE4\xB8\xAD\" has no CP437 character"},
      {"\xF0\x9F\x98\x80", "U+1F600 \"\xF0\x9F\x98\x80\" has no CP437 character"},
      {"a\tb", "U+0009 is a control code in CP437"},
      {"\xE2\x98\xBA", "U+263A \"\xE2\x98\xBA\" is a control code in CP437"},
      // A C1 control is named, never shown: it would act on a terminal.
      {"\xC2\x9B", "U+009B has no CP437 character"},
      {"Caf\xE9", "byte E9h is not UTF-8"},
  };
  for (const auto& c : cases) {
    PlainCp437 text;
    std::string problem;
    EXPECT_EQ(text.convert(c.utf8, &problem), std::nullopt) << c.utf8;
    EXPECT_EQ(problem, c.problem);
  }
}

// What the export writes comes back exactly: every byte a question may
// hold, through the screen's table both ways, none of them changed.
TEST(PlainCp437, EveryPrintableByteComesBackFromItsUtf8) {
  std::string all;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte != 0x7F) all.push_back(static_cast<char>(byte));
  }
  PlainCp437 text;
  std::string problem;
  EXPECT_EQ(text.convert(cp437_to_utf8(all), &problem), all) << problem;
  EXPECT_EQ(text.changed(), 0);
  EXPECT_EQ(text.summary(), "");
}

TEST(PlainCp437, TheSummarySaysHowManyAndWhich) {
  PlainCp437 text;
  std::string problem;
  ASSERT_TRUE(text.convert("\xE2\x80\x9Cit\xE2\x80\x99s\xE2\x80\x9D", &problem));
  PlainCp437 other;
  ASSERT_TRUE(other.convert("soft\xC2\xAD \xE2\x80\x99", &problem));
  text.merge(other);
  EXPECT_EQ(text.changed(), 5);
  EXPECT_EQ(text.summary(),
            "5 characters CP437 lacks written plainly: \xE2\x80\x9C as \", \xE2\x80\x99 as ', "
            "\xE2\x80\x9D as \", U+00AD dropped");
}

}  // namespace
