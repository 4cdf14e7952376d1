/*
 * Checks how a Linux directory looks through DOS file searches. Two table tests cover wildcard
 * matching and which host names can be seen at all; a third fills a real directory and lists it
 * through DosFind. Its listings go through one helper that also keeps the code ending the search,
 * so no match and a missing directory can be told apart.
 */
#include "platform/dos/dos_find.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/testing/test_dir.h"

namespace {

TEST(DosWildcard, MatchesAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
    // clang-format off
  } cases[] = {
      {"*.QUE", "TRIVIA.QUE", true},   {"*.que", "TRIVIA.QUE", true},
      {"*.QUE", "TRIVIA.RES", false},  {"*.*", "README", true},
      {"*", "README", true},           {"*", "TRIVIA.QUE", false},
      {"T*.QUE", "TRIVIA.QUE", true},  {"T*X.QUE", "TRIVIA.QUE", true},  // after * is ignored
      {"?????.QUE", "ABC.QUE", true},  {"?.QUE", "AB.QUE", false},
      {"TRIVIA.?", "TRIVIA", true},    {"TRIVIA.Q?E", "TRIVIA.QUE", true},
      {"TRIVIA.QUE", "trivia.que", true}, {"*.*", ".ABC", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(dos_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST(DosShortName, OnlyEightDotThreeNamesAreSeen) {
  struct Case {
    const char* host;
    const char* dos;  // nullptr: not seen
    // clang-format off
  } cases[] = {
      {"trivia.que", "TRIVIA.QUE"}, {"ABCDEFGH.IJK", "ABCDEFGH.IJK"}, {"README", "README"},
      {"abcdefghi.que", nullptr},   {"a.quex", nullptr},              {"a.b.c", nullptr},
      {"with space", nullptr},      {"trailing.", nullptr},           {".abc", ".ABC"},
      {".profile", ".PROFILE"},      {".bash_history", nullptr},       {".abcdefgh.ijk", nullptr},        {"a+b.que", nullptr},             {"", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string dos;
    bool seen = dos_short_name(c.host, &dos);
    EXPECT_EQ(seen, c.dos != nullptr) << c.host;
    if (seen && c.dos) {
      EXPECT_EQ(dos, c.dos);
    }
  }
}

// Gives each match as name:attribute in decimal, in a set because directory order is not fixed.
// first() already delivers an entry, so it is stored before next() runs.
std::set<std::string> search(const std::string& pattern, uint16_t attributes, DosError* end) {
  std::set<std::string> names;
  DosFind find;
  DosDirEntry entry;
  DosError error = find.first(pattern, attributes, &entry);
  for (; error == kDosOk; error = find.next(&entry)) {
    names.insert(entry.name + ":" + std::to_string(entry.attribute));
  }
  *end = error;
  return names;
}

TEST(DosFind, PresentsTheDosViewOfADirectory) {
  TestDir dir;
  dir.write("trivia.que", "12345");
  dir.write("POLL.QUE", "");
  dir.write("long-name.que", "");
  dir.write(".hid.que", "");
  dir.write("RO.QUE", "");
  std::filesystem::permissions(dir.host("RO.QUE"), std::filesystem::perms::owner_read);
  dir.mkdir("SUB.QUE");
  dir.write("SUB.QUE/INNER.QUE", "");

  DosError end;
  EXPECT_EQ(search("*.QUE", 0, &end),
            (std::set<std::string>{"TRIVIA.QUE:32", "POLL.QUE:32", "RO.QUE:33"}));
  EXPECT_EQ(end, kDosNoMoreFiles);
  // Mask 12h adds hidden (02h) and directory (10h) entries to the ordinary ones: .HID.QUE shows
  // 20h + 02h = 34, SUB.QUE 10h = 16. long-name.que stays out, its base being nine characters.
  EXPECT_EQ(search("*.QUE", 0x12, &end),
            (std::set<std::string>{"TRIVIA.QUE:32", "POLL.QUE:32", "RO.QUE:33", ".HID.QUE:34",
                                   "SUB.QUE:16"}));
  EXPECT_EQ(search("sub.que\\*.que", 0, &end), (std::set<std::string>{"INNER.QUE:32"}));
  EXPECT_EQ(search("*.RES", 0, &end), (std::set<std::string>{}));
  EXPECT_EQ(end, kDosNoMoreFiles);
  EXPECT_EQ(search("NODIR\\*.QUE", 0, &end), (std::set<std::string>{}));
  EXPECT_EQ(end, kDosPathNotFound);

  DosFind find;
  DosDirEntry entry;
  ASSERT_EQ(find.first("TRIVIA.QUE", 0, &entry), kDosOk);
  EXPECT_EQ(entry.size, 5);
  EXPECT_EQ(find.next(&entry), kDosNoMoreFiles);
}

}  // namespace
