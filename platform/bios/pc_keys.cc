/*
 * Turns characters and key names into the pairs of scan and character code that the BIOS keyboard
 * hands out. Letters, Alt-letters and Ctrl-letters share one scan table and differ in the
 * character code. key_by_name lowers the name, then tries the fixed names, the function keys
 * behind each prefix, and last Alt or Ctrl with a letter; a name that fits none gives an empty
 * result.
 */
#include "platform/bios/pc_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace {

// Scan codes of the US layout for the letters A to Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct Named {
  std::string_view name;
  BiosKey key;
};

// clang-format off
constexpr Named kNamed[] = {
    {"home", {kScanHome, 0}},  {"end", {kScanEnd, 0}},     {"pgup", {kScanPgUp, 0}},
    {"pgdn", {kScanPgDn, 0}},  {"up", {kScanUp, 0}},       {"down", {kScanDown, 0}},
    {"left", {kScanLeft, 0}},  {"right", {kScanRight, 0}}, {"ins", {kScanIns, 0}},
    {"del", {kScanDel, 0}},    {"esc", {0x01, 27}},        {"enter", {0x1C, 13}},
    {"backspace", {0x0E, 8}},  {"bs", {0x0E, 8}},          {"tab", {0x0F, 9}},
    {"space", {0x39, ' '}},    {"lbrace", {0, '{'}},       {"rbrace", {0, '}'}},
    {"f11", {kScanF11, 0}},    {"f12", {kScanF12, 0}},
    // What the BIOS puts in the buffer for Ctrl-Break: the word 0000h.
    {"ctrl-break", {0, 0}},
};
// clang-format on

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // and a plain char above 0x7F can be negative.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "f1" .. "f10" after a prefix: the number, else 0.
int function_number(std::string_view text) {
  // "f" and one or two digits: a longer run of digits names no key (and
  // would not fit the number).
  if (text.size() < 2 || text.size() > 3 || text[0] != 'f') return 0;
  int n = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // The test on the first digit refuses a leading zero, so "f01" names no key though its value is
  // 1.
  return n >= 1 && n <= 10 && text[1] != '0' ? n : 0;
}

}  // namespace

BiosKey key_for_char(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return BiosKey{kLetterScan[ch - 'a'], ch};
  if (ch >= 'A' && ch <= 'Z') return BiosKey{kLetterScan[ch - 'A'], ch};
  // Ctrl codes count from Ctrl-A as 1, so 11 is Ctrl-K and takes K's scan, 0x25. Codes 8, 9 and 13
  // are also Ctrl-H, Ctrl-I and Ctrl-M; here they get the scans of Backspace, Tab and Enter, while
  // key_by_name("ctrl-h") gives the letter's scan.
  if (ch >= 1 && ch <= 26) {
    switch (ch) {
      case 8: return BiosKey{0x0E, 8};
      case 9: return BiosKey{0x0F, 9};
      case 13: return BiosKey{0x1C, 13};
      default: return BiosKey{kLetterScan[ch - 1], ch};
    }
  }
  // Scan codes follow the key row, where 0 comes after 9: '1' is 0x02, '9' is 0x0A and '0' is
  // 0x0B.
  if (ch >= '1' && ch <= '9') return BiosKey{static_cast<uint8_t>(0x02 + (ch - '1')), ch};
  if (ch == '0') return BiosKey{0x0B, ch};
  if (ch == 27) return BiosKey{0x01, 27};
  if (ch == ' ') return BiosKey{0x39, ch};
  return BiosKey{0, ch};
}

std::optional<BiosKey> alt_key_for(uint8_t letter) {
  const int c = std::tolower(letter);
  if (c < 'a' || c > 'z') return std::nullopt;
  return BiosKey{kLetterScan[c - 'a'], 0};
}

std::optional<BiosKey> key_by_name(std::string_view name) {
  const std::string n = lower(name);
  for (const Named& named : kNamed) {
    if (n == named.name) return named.key;
  }
  struct Prefix {
    std::string_view text;
    uint8_t first_scan;
  };
  constexpr Prefix kFunctionPrefixes[] = {
      {"", kScanF1}, {"shift-", kScanShiftF1}, {"ctrl-", kScanCtrlF1}, {"alt-", kScanAltF1}};
  for (const Prefix& prefix : kFunctionPrefixes) {
    // The empty prefix matches every name; "shift-f3" is then turned down by function_number and
    // the loop goes on to its own prefix.
    if (n.compare(0, prefix.text.size(), prefix.text) != 0) continue;
    const int f = function_number(std::string_view(n).substr(prefix.text.size()));
    // Scan codes run in order within a group, so "alt-f2" is 0x68 + 2 - 1 = 0x69. F11 and F12 lie
    // outside the run and come from kNamed.
    if (f != 0) return BiosKey{static_cast<uint8_t>(prefix.first_scan + f - 1), 0};
  }
  if (n.size() == 5 && n.compare(0, 4, "alt-") == 0) return alt_key_for(n[4]);
  if (n.size() == 6 && n.compare(0, 5, "ctrl-") == 0 && n[5] >= 'a' && n[5] <= 'z') {
    return BiosKey{kLetterScan[n[5] - 'a'], static_cast<uint8_t>(n[5] - 'a' + 1)};
  }
  return std::nullopt;
}
