#include "common/caller_names.h"

#include <gtest/gtest.h>

#include "common/caller_file.h"
#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"

namespace {

std::string field(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

std::vector<int> Named(const CallerSet& set, int upto) {
  std::vector<int> numbers;
  for (int n = -3; n <= upto; ++n) {
    if (set[static_cast<uint16_t>(n)]) numbers.push_back(n);
  }
  return numbers;
}

TEST(CallerNames, WhichCallerNumbersHoldTheName) {
  TestDir dir;
  // A partial record at the end is not a caller; a name that runs from one
  // field into the next matches neither.
  dir.write("ZTUSERS.DAT", field("ANN LEE") + field("BOB JOHNSON") + field("JOHN SMITH") +
                               std::string(22, ' ') + "JOH" + "N" + std::string(24, ' ') +
                               "ABCDEFGHIJKLMNOPQRSTUVWXY" + "JO");
  const struct {
    const char* name;
    std::vector<int> numbers;
  } cases[] = {
      {"JOHN", {2, 3}},
      {"ANN LEE", {1}},
      {"john", {}},  // case-sensitive
      {"JOHN SMITH               ", {3}},
      {"A very long name past 25 characters", {}},
      // A name longer than a field is looked for as it was stored, cut to 25.
      {"JOHN SMITH               AND MORE", {3}},
  };
  for (const auto& c : cases) EXPECT_EQ(Named(CallersNamed(c.name), 8), c.numbers) << c.name;
  // Numbers with no record hold blanks, which only a blank name is found in;
  // record 6 holds none.
  EXPECT_EQ(Named(CallersNamed(" "), 8), (std::vector<int>{-3, -2, -1, 0, 1, 2, 3, 4, 5, 7, 8}));

  EXPECT_EQ(StoredNames({2, 9, 0, -1, 3}),
            (std::vector<std::string>{field("BOB JOHNSON"), field(""), field(""), field(""),
                                      field("JOHN SMITH")}));
  // Names near one another come from one read, cut where the file ends: the
  // partial record is no caller's.
  EXPECT_EQ(StoredNames({7, 6, 1, 2}),
            (std::vector<std::string>{field(""), "ABCDEFGHIJKLMNOPQRSTUVWXY", field("ANN LEE"),
                                      field("BOB JOHNSON")}));
}

TEST(CallerNames, MissingCallerFileHoldsNobody) {
  TestDir dir;
  EXPECT_EQ(Named(CallersNamed("ANN"), 8), std::vector<int>{});
  EXPECT_EQ(StoredNames({1}), std::vector<std::string>{field("")});
  // As many as are read in one go (every caller of a report): blank too.
  const std::vector<int16_t> many(100, 1);
  EXPECT_EQ(StoredNames(many), std::vector<std::string>(many.size(), field("")));
  EXPECT_EQ(StoredNameBytes(many), std::string(many.size() * 25, ' '));
  EXPECT_FALSE(dir.exists("ZTUSERS.DAT"));
}

TEST(CallerNames, NamesFromEveryBlockOfALargeCallerFile) {
  TestDir dir;
  std::string users;
  for (int n = 1; n <= 40000; ++n) users += field("CALLER " + std::to_string(n) + ".");
  dir.write("ZTUSERS.DAT", users);
  // Records past 32767 cannot be named by a 16-bit caller number.
  CallerSet named = CallersNamed("CALLER 3276");
  EXPECT_EQ(named.count(), 9u);  // 3276, 32760 to 32767
  EXPECT_TRUE(named[3276] && named[32767] && named[32760] && !named[32759]);
  EXPECT_TRUE(CallersNamed("CALLER 5243.")[5243]);
  // The caller's number is the first record named so, whether or not the
  // numbers named alike are asked for; one named only past 32767 has none.
  NamedCallers start;
  EXPECT_EQ(FindOrAddCaller("CALLER 3276", &start), 3276);
  EXPECT_EQ(start.Named, named);
  EXPECT_EQ(FindOrAddCaller("CALLER 3276"), 3276);
  EXPECT_THROW(FindOrAddCaller("CALLER 39999.", &start), RunError);
  EXPECT_THROW(FindOrAddCaller("CALLER 39999."), RunError);
  EXPECT_EQ(StoredNames({19999, 1, 5243, 32767}),
            (std::vector<std::string>{field("CALLER 19999."), field("CALLER 1."),
                                      field("CALLER 5243."), field("CALLER 32767.")}));
  // Many names at once (a report's every caller) come from one read, the same
  // names as one read each gives; numbers with no record are blank as before.
  std::vector<int16_t> many = {0, -5, 32767};
  for (int16_t n = 1; n <= 200; ++n) many.push_back(static_cast<int16_t>(n * 97));
  const std::vector<std::string> names = StoredNames(many);
  ASSERT_EQ(names.size(), many.size());
  std::string joined;
  for (const std::string& name : names) joined += name;
  EXPECT_EQ(StoredNameBytes(many), joined);
  EXPECT_EQ(names[0], field(""));
  EXPECT_EQ(names[1], field(""));
  EXPECT_EQ(names[2], field("CALLER 32767."));
  for (size_t i = 3; i < many.size(); ++i) {
    EXPECT_EQ(names[i], field("CALLER " + std::to_string(many[i]) + ".")) << many[i];
  }
}

// The start-up's search carried on by a later screen finds what a search
// afresh would: callers added since (one of them named alike) are read, and
// another name or another file is searched from the start.
TEST(CallerNames, ASearchCarriedOnFindsWhatAFreshOneFinds) {
  TestDir dir;
  std::string users;
  for (int n = 1; n <= 300; ++n) users += field("CALLER " + std::to_string(n) + ".");
  dir.write("ZTUSERS.DAT", users);
  NamedCallers start;
  EXPECT_EQ(FindOrAddCaller("CALLER 2", &start), 2);
  EXPECT_EQ(start.Named, CallersNamed("CALLER 2"));
  EXPECT_EQ(FindOrAddCaller("NEW CALLER", nullptr), 301);
  NamedCallers added;
  EXPECT_EQ(FindOrAddCaller("CALLER 2000.", &added), 302);  // named like CALLER 2 too
  EXPECT_EQ(added.Named, CallersNamed("CALLER 2000."));
  EXPECT_EQ(added.Records, 302);

  const NamedCallers later = CallersNamedSince("CALLER 2", start);
  EXPECT_EQ(later.Records, 302);
  EXPECT_EQ(later.Named, CallersNamed("CALLER 2"));
  EXPECT_TRUE(later.Named[302]);
  EXPECT_EQ(CallersNamedSince("CALLER 3", start).Named, CallersNamed("CALLER 3"));

  // Many added since, past what the first read of the carried-on search
  // holds; the last of them named alike.
  for (int n = 303; n <= 800; ++n) {
    FindOrAddCaller(n == 800 ? "LAST CALLER 2" : "ADDED " + std::to_string(n), nullptr);
  }
  const NamedCallers many = CallersNamedSince("CALLER 2", later);
  EXPECT_EQ(many.Records, 800);
  EXPECT_EQ(many.Named, CallersNamed("CALLER 2"));
  EXPECT_TRUE(many.Named[800]);

  // Another file, as long or longer: its callers are not the start-up's.
  std::string other;
  for (int n = 1; n <= 310; ++n) other += field(n % 2 == 0 ? "CALLER 2" : "SOMEONE");
  dir.write("ZTUSERS.DAT", other);
  EXPECT_EQ(CallersNamedSince("CALLER 2", later).Named, CallersNamed("CALLER 2"));
  dir.write("ZTUSERS.DAT", other.substr(0, 10 * 25));  // and shorter
  EXPECT_EQ(CallersNamedSince("CALLER 2", later).Named, CallersNamed("CALLER 2"));
  // The blank name: every number past the records reads as blank.
  NamedCallers blank;
  FindOrAddCaller("", &blank);
  EXPECT_EQ(blank.Named, CallersNamed(""));
}

// One open serves both questions; the names see callers appended between
// them, and a caller file that came after the first look.
TEST(CallerNames, OneReaderForTheSearchAndTheNames) {
  TestDir dir;
  {
    CallerNameReader none;
    EXPECT_EQ(Named(none.named_since("ANN", NamedCallers{}).Named, 4), std::vector<int>{});
    dir.write("ZTUSERS.DAT", field("ANN") + field("BOB"));
    EXPECT_EQ(none.stored_names({2, 3}), (std::vector<std::string>{field("BOB"), field("")}));
  }
  CallerNameReader reader;
  const NamedCallers named = reader.named_since("BOB", NamedCallers{});
  EXPECT_EQ(Named(named.Named, 4), std::vector<int>{2});
  EXPECT_EQ(FindOrAddCaller("CAROL", nullptr), 3);
  EXPECT_EQ(reader.stored_names({3, 1, 4}),
            (std::vector<std::string>{field("CAROL"), field("ANN"), field("")}));
}

}  // namespace
