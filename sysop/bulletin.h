#pragma once

#include <string>
#include <vector>

// A bulletin for the board's bulletin menu: lines of coloured CP437 text laid
// out in pages of a screenful, written either as ANSI (CP437 bytes and the
// door's colour codes) or as 7-bit ASCII for boards without ANSI (box and
// block characters as ASCII ones, no escape codes). No line is longer than
// 79 columns, so none wraps on an 80-column screen (nor leaves the cursor
// at the edge); lines end in CR LF; no pause codes: the board's viewer pauses
// at every screenful, and a page is one.
enum class BulletinKind { kAnsi, kAscii };

class Bulletin {
 public:
  static constexpr size_t kColumns = 79;
  // A screen of 25 rows less the one the board's pause prompt takes.
  static constexpr size_t kPageLines = 24;

  struct Span {
    const char* colour;  // a code of the door's palette (common/door_palette.h)
    std::string text;    // CP437
  };
  using Line = std::vector<Span>;

  // Lines kept together on one page when they fit on one: a block that does
  // not fit on what is left of a page starts the next, blank lines filling
  // the page before it; a block longer than a page runs on.
  void add_block(const std::vector<Line>& lines);
  std::string write(BulletinKind kind) const;

 private:
  std::vector<Line> lines_;
};

// CP437 text as 7-bit ASCII: box lines as "-", "=", "|" and "+", blocks as
// "#", ":" and ".", accented letters without their accents, any other
// character above 126 as "?", control characters as blanks.
std::string ascii_from_cp437(const std::string& cp437);
