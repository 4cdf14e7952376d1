#include "sysop/bulletin.h"

#include <cstring>

#include "common/door_palette.h"

namespace {

// CP437 80h to A5h: the accented letters and the currency signs, unaccented.
constexpr char kLetters[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounN";
static_assert(sizeof kLetters - 1 == 0xA6 - 0x80);

char ascii_char(unsigned char c) {
  if (c < 32) return ' ';
  if (c < 127) return static_cast<char>(c);
  if (c >= 0x80 && c <= 0xA5) return kLetters[c - 0x80];
  switch (c) {
    case 0xB0: return '.';  // light shade
    case 0xB1: return ':';
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF: return '#';  // dark shade and blocks
    case 0xB3:
    case 0xBA: return '|';
    case 0xC4: return '-';
    case 0xCD: return '=';
    case 0xFA:
    case 0xF9: return '.';
    case 0xFE: return '*';
    default: break;
  }
  if (c >= 0xB4 && c <= 0xDA) return '+';  // corners and junctions
  return '?';
}

// The line's spans cut at the bulletin's width.
Bulletin::Line cut(const Bulletin::Line& line) {
  Bulletin::Line out;
  size_t columns = 0;
  for (const Bulletin::Span& span : line) {
    if (columns >= Bulletin::kColumns) break;
    out.push_back({span.colour, span.text.substr(0, Bulletin::kColumns - columns)});
    columns += out.back().text.size();
  }
  return out;
}

}  // namespace

std::string ascii_from_cp437(const std::string& cp437) {
  std::string out(cp437.size(), ' ');
  for (size_t i = 0; i < cp437.size(); ++i)
    out[i] = ascii_char(static_cast<unsigned char>(cp437[i]));
  return out;
}

void Bulletin::add_block(const std::vector<Line>& lines) {
  const size_t used = lines_.size() % kPageLines;
  if (used != 0 && used + lines.size() > kPageLines && lines.size() <= kPageLines) {
    lines_.resize(lines_.size() + kPageLines - used);
  }
  for (const Line& line : lines) lines_.push_back(cut(line));
}

std::string Bulletin::write(BulletinKind kind) const {
  std::string out;
  const char* current = nullptr;
  for (const Line& line : lines_) {
    for (const Span& span : line) {
      if (kind == BulletinKind::kAscii) {
        out += ascii_from_cp437(span.text);
        continue;
      }
      if (span.text.empty()) continue;
      // A code is sent when the colour changes; a blank shows in any colour
      // but takes its background, and the palette's text has none.
      if (current == nullptr || std::strcmp(current, span.colour) != 0) {
        out += span.colour;
        current = span.colour;
      }
      out += span.text;
    }
    out += "\r\n";
  }
  if (kind == BulletinKind::kAnsi) out += ansi::kReset;
  return out;
}
