#pragma once

#include <array>
#include <cstdint>
#include <string>

// The colour text screen of the PC in video mode 3: 80 x 25 cells of
// (CP437 character, attribute) as video memory holds them, plus the cursor the
// CRT controller shows. Rows and columns count from 0 here, as the BIOS counts.
// Only ScreenWriter changes it; everything else reads.

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr uint8_t kGreyOnBlack = 0x07;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = kGreyOnBlack;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  const Cell& at(int row, int column) const { return cells_[row * kScreenColumns + column]; }
  // The 80 characters of a row, without attributes.
  std::string row_text(int row) const;

  int cursor_row() const { return cursor_row_; }
  // 0 to 80: the BIOS lets a program put the cursor just past the last column.
  int cursor_column() const { return cursor_column_; }
  uint8_t cursor_start() const { return cursor_start_; }
  uint8_t cursor_end() const { return cursor_end_; }
  // Scan-line start with bit 5 set switches the cursor off on the CRT controller.
  bool cursor_hidden() const { return (cursor_start_ & 0x20) != 0; }
  uint8_t video_mode() const { return video_mode_; }

  // Grows by one with every change, so a renderer can tell whether to redraw.
  uint64_t generation() const { return generation_; }
  // Bells rung on the console so far; the renderer beeps when it grows.
  uint64_t bells() const { return bells_; }

 private:
  friend class ScreenWriter;
  Cell& cell(int row, int column) { return cells_[row * kScreenColumns + column]; }

  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  uint8_t cursor_start_ = 6;
  uint8_t cursor_end_ = 7;
  uint8_t video_mode_ = 3;
  uint64_t generation_ = 0;
  uint64_t bells_ = 0;
};
