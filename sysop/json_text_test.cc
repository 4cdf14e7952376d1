#include "sysop/json_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/screen/cp437_text.h"

namespace {

using Json = nlohmann::ordered_json;

// Each value written with JsonText and built with nlohmann-json: the bytes
// must be what dump(2) gives, since boards' scripts and the league read them.
struct Case {
  const char* what;
  std::function<void(JsonText&)> write;
  Json built;
};

std::string every_byte() {
  std::string text;
  for (int b = 1; b < 256; ++b) text += static_cast<char>(b);
  return text;
}

TEST(JsonText, WritesWhatDumpWritesOfTheSameValue) {
  const std::string cp437 = every_byte();
  std::string ascii_controls;
  for (int b = 0; b < 0x80; ++b) ascii_controls += static_cast<char>(b);
  const std::vector<Case> cases = {
      {"empty object", [](JsonText& j) { j.begin_object(), j.end_object(); }, Json::object()},
      {"empty array", [](JsonText& j) { j.begin_array(), j.end_array(); }, Json::array()},
      {"members of every kind",
       [](JsonText& j) {
         j.begin_object();
         j.number("n", -32768);
         j.string("s", "caf\xC3\xA9");
         j.boolean("yes", true);
         j.boolean("no", false);
         j.key("none");
         j.null();
         j.key("list");
         j.begin_array();
         j.number(1);
         j.begin_object();
         j.key("inner");
         j.begin_array();
         j.end_array();
         j.end_object();
         j.begin_array();
         j.end_array();
         j.end_array();
         j.end_object();
       },
       Json{{"n", -32768},
            {"s", "caf\xC3\xA9"},
            {"yes", true},
            {"no", false},
            {"none", nullptr},
            {"list", Json::array({1, Json{{"inner", Json::array()}}, Json::array()})}}},
      {"every ASCII byte escaped as dump escapes it",
       [&](JsonText& j) { j.string(ascii_controls); }, Json(ascii_controls)},
      {"every CP437 byte as the screen draws it", [&](JsonText& j) { j.cp437(cp437); },
       Json(cp437_to_utf8(cp437))},
      {"a quote and a backslash in CP437 text", [](JsonText& j) { j.cp437("say \"\\\x82\""); },
       Json(cp437_to_utf8("say \"\\\x82\""))},
  };
  for (const Case& c : cases) {
    // A writer that starts with no room grows as it writes.
    JsonText json(0);
    c.write(json);
    EXPECT_EQ(json.take(), c.built.dump(2)) << c.what;
  }
}

TEST(JsonText, TenthsAreTheDoublesDumpWrites) {
  std::vector<int64_t> tenths = {
      0, 1, 5, 9, 10, 99, 417, 999, 1000, 1001, -1, -9, -417, 32767000, int64_t{2147483647} * 1000};
  for (int64_t t = 0; t <= 20000; t += 7) tenths.push_back(t);
  for (int64_t t : tenths) {
    JsonText json;
    json.tenths(t);
    EXPECT_EQ(json.take(), Json(static_cast<double>(t) / 10.0).dump()) << t;
  }
}

}  // namespace
