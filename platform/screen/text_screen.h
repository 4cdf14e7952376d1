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
  const Cell& at(int row, int column) const { return row_cells(row)[column]; }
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
  const Cell* row_cells(int row) const { return &cells_[row_slot_[row] * kScreenColumns]; }
  Cell* row_cells(int row) { return &cells_[row_slot_[row] * kScreenColumns]; }
  Cell& cell(int row, int column) { return row_cells(row)[column]; }

  static constexpr std::array<uint8_t, kScreenRows> in_order() {
    std::array<uint8_t, kScreenRows> slots{};
    for (int row = 0; row < kScreenRows; ++row) slots[row] = static_cast<uint8_t>(row);
    return slots;
  }

  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  // Where each row on the screen keeps its 80 cells in cells_. A scroll of
  // whole rows, which every line of a long display makes, only reorders these.
  std::array<uint8_t, kScreenRows> row_slot_ = in_order();
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  uint8_t cursor_start_ = 6;
  uint8_t cursor_end_ = 7;
  uint8_t video_mode_ = 3;
  uint64_t generation_ = 0;
  uint64_t bells_ = 0;
};
