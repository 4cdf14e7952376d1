#include "platform/screen/screen_writer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr size_t kChunk = 16;

bool valid_window(int top, int left, int bottom, int right) {
  return top >= 0 && left >= 0 && bottom < kScreenRows && right < kScreenColumns && top <= bottom &&
         left <= right;
}

// A window as wide as the screen scrolls by reordering rows, not cells.
bool whole_rows(int left, int right) { return left == 0 && right == kScreenColumns - 1; }

// memmove(at, at + 1, count) for the few bytes of the row order: two
// overlapping moves of sixteen (or eight) bytes, both read before either is
// written, instead of a call to the library for some twenty bytes.
void move_down_one(uint8_t* at, size_t count) {
  auto move = [&](auto& a, auto& b) {
    constexpr size_t n = sizeof a;
    std::memcpy(a, at + 1, n);
    std::memcpy(b, at + 1 + count - n, n);
    std::memcpy(at, a, n);
    std::memcpy(at + count - n, b, n);
  };
  if (count >= 16) {
    uint8_t a[16], b[16];
    move(a, b);
  } else if (count >= 8) {
    uint8_t a[8], b[8];
    move(a, b);
  } else {
    for (size_t i = 0; i < count; ++i) at[i] = at[i + 1];
  }
}

#if defined(__SSE2__)

inline __m128i load_sixteen(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// A bit for each of the sixteen that is below 20h (one of the console's
// controls): such a byte has none of its top three bits.
inline unsigned control_bits(__m128i chars) {
  const __m128i high_bits = _mm_set1_epi8(static_cast<char>(0xE0));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(chars, high_bits), _mm_setzero_si128())));
}

// The scan of a glyph run's last few: how many of text's bytes from `from`
// to `room` (fewer than sixteen; room at most the text's size) come before a
// control. One look at the sixteen from `from`, or at those that end the
// text less the ones looked at already; byte by byte only in a text shorter
// than sixteen.
inline size_t glyphs_before_control(std::string_view text, size_t from, size_t room) {
  const char* data = text.data();
  unsigned mask = 0;
  if (from + kChunk <= text.size()) {
    mask = control_bits(load_sixteen(data + from));
  } else if (text.size() >= kChunk) {
    mask =
        control_bits(load_sixteen(data + text.size() - kChunk)) >> (from - (text.size() - kChunk));
  } else {
    for (size_t k = from; k < room; ++k) {
      if (static_cast<uint8_t>(data[k]) < 0x20) {
        mask = 1u << (k - from);
        break;
      }
    }
  }
  mask &= (1u << (room - from)) - 1;
  return mask != 0 ? static_cast<size_t>(__builtin_ctz(mask)) : room - from;
}

// Sixteen glyphs into sixteen cells, each with its attribute from attrs.
inline void store_sixteen(Cell* cells, __m128i chars, __m128i attrs) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), _mm_unpacklo_epi8(chars, attrs));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 8), _mm_unpackhi_epi8(chars, attrs));
}

// The stores of a glyph run's last few, the cells from `from` to `count`
// (fewer than sixteen) in attr: the sixteen (or eight) that end the run,
// some drawn twice, rather than one at a time.
inline void store_run_end(Cell* cells, const char* data, size_t from, size_t count, uint8_t attr,
                          __m128i attrs) {
  if (from >= count) return;
  auto eight = [&](size_t at) {
    const __m128i chars = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(data + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + at), _mm_unpacklo_epi8(chars, attrs));
  };
  if (count >= kChunk) {
    store_sixteen(cells + count - kChunk, load_sixteen(data + count - kChunk), attrs);
  } else if (count >= 8) {
    eight(0);
    eight(count - 8);
  } else {
    for (size_t k = from; k < count; ++k) cells[k] = Cell{static_cast<uint8_t>(data[k]), attr};
  }
}

#endif

}  // namespace

void ScreenWriter::set_cursor(int row, int column) {
  screen_.cursor_row_ = std::clamp(row, 0, kScreenRows - 1);
  screen_.cursor_column_ = std::clamp(column, 0, kScreenColumns);
  changed();
}

void ScreenWriter::set_cursor_shape(uint8_t start, uint8_t end) {
  screen_.cursor_start_ = start;
  screen_.cursor_end_ = end;
  changed();
}

void ScreenWriter::set_video_mode(uint8_t mode) {
  screen_.video_mode_ = mode;
  set_scroll_window(0, kScreenRows - 1);
  scroll_up(0, 0, kScreenRows - 1, kScreenColumns - 1, 0, kGreyOnBlack);
  set_cursor(0, 0);
}

void ScreenWriter::set_scroll_window(int top, int bottom) {
  scroll_top_ = std::clamp(top, 0, kScreenRows - 1);
  scroll_bottom_ = std::clamp(bottom, scroll_top_, kScreenRows - 1);
}

void ScreenWriter::put_cell(int row, int column, Cell cell) {
  if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return;
  screen_.cell(row, column) = cell;
  changed();
}

void ScreenWriter::put_char_keep_attr(int row, int column, uint8_t ch) {
  if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return;
  screen_.cell(row, column).ch = ch;
  changed();
}

void ScreenWriter::scroll_up(int top, int left, int bottom, int right, int lines, uint8_t attr) {
  if (!valid_window(top, left, bottom, right)) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  if (whole_rows(left, right)) {
    if (lines == 1) {
      scroll_rows_up_one(top, bottom, attr);
      return;
    }
    uint8_t* slots = screen_.row_slot_.data();
    std::rotate(slots + top, slots + top + lines, slots + bottom + 1);
    blank_rows(bottom - lines + 1, bottom, attr);
    changed();
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const int from = row + lines;
      screen_.cell(row, column) = from <= bottom ? screen_.cell(from, column) : Cell{' ', attr};
    }
  }
  changed();
}

void ScreenWriter::scroll_down(int top, int left, int bottom, int right, int lines, uint8_t attr) {
  if (!valid_window(top, left, bottom, right)) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  if (whole_rows(left, right)) {
    uint8_t* slots = screen_.row_slot_.data();
    std::rotate(slots + top, slots + bottom + 1 - lines, slots + bottom + 1);
    blank_rows(top, top + lines - 1, attr);
    changed();
    return;
  }
  for (int row = bottom; row >= top; --row) {
    for (int column = left; column <= right; ++column) {
      const int from = row - lines;
      screen_.cell(row, column) = from >= top ? screen_.cell(from, column) : Cell{' ', attr};
    }
  }
  changed();
}

void ScreenWriter::put_glyph(uint8_t ch, uint8_t attr) {
  if (screen_.cursor_column_ >= kScreenColumns) {
    carriage_return();
    line_feed(attr);
  }
  screen_.cell(screen_.cursor_row_, screen_.cursor_column_) = Cell{ch, attr};
  ++screen_.cursor_column_;
  if (screen_.cursor_column_ >= kScreenColumns) {
    carriage_return();
    line_feed(attr);
  }
  changed();
}

size_t ScreenWriter::put_glyph_run(std::string_view text, uint8_t attr) {
  if (text.empty()) return 0;
  if (screen_.cursor_column_ >= kScreenColumns) {
    carriage_return();
    line_feed(attr);
  }
  const size_t room =
      std::min(text.size(), static_cast<size_t>(kScreenColumns - screen_.cursor_column_));
#if defined(__SSE2__)
  Cell* cells = screen_.row_cells(screen_.cursor_row_) + screen_.cursor_column_;
  const char* data = text.data();
  const __m128i attrs = _mm_set1_epi8(static_cast<char>(attr));
  // Sixteen at a time while all sixteen are glyphs and fit the row, each
  // drawn while it is still in a register; then the few the row has left.
  size_t i = 0;
  size_t count = room;
  for (; i + kChunk <= room; i += kChunk) {
    const __m128i chars = load_sixteen(data + i);
    if (const unsigned mask = control_bits(chars); mask != 0) {
      count = i + static_cast<size_t>(__builtin_ctz(mask));
      break;
    }
    store_sixteen(cells + i, chars, attrs);
  }
  if (count == room && i < room) count = i + glyphs_before_control(text, i, room);
  store_run_end(cells, data, i, count, attr, attrs);
#else
  Cell* cells = screen_.row_cells(screen_.cursor_row_) + screen_.cursor_column_;
  size_t count = 0;
  for (; count < room && static_cast<uint8_t>(text[count]) >= 0x20; ++count) {
    cells[count] = Cell{static_cast<uint8_t>(text[count]), attr};
  }
#endif
  screen_.cursor_column_ += static_cast<int>(count);
  if (screen_.cursor_column_ >= kScreenColumns) {
    carriage_return();
    line_feed(attr);
  }
  changed();
  return count;
}

void ScreenWriter::scroll_rows_up_one(int top, int bottom, uint8_t attr) {
  // A line's scroll, the one every line of a long display makes.
  uint8_t* slots = screen_.row_slot_.data();
  const uint8_t first = slots[top];
  move_down_one(slots + top, static_cast<size_t>(bottom - top));
  slots[bottom] = first;
  blank_rows(bottom, bottom, attr);
  changed();
}

void ScreenWriter::blank_rows(int first, int last, uint8_t attr) {
#if defined(__SSE2__)
  // Eight blank cells in one register, made once: std::fill of the two-byte
  // cell rebuilt its sixteen bytes through the stack at every store, and
  // the blank row every line's scroll makes cost more than drawing the line.
  static_assert(sizeof(Cell) == 2);
  const __m128i blanks = _mm_set1_epi16(static_cast<int16_t>(' ' | (attr << 8)));
  static_assert(kScreenColumns % 40 == 0);
  for (int row = first; row <= last; ++row) {
    Cell* cells = screen_.row_cells(row);
    for (int column = 0; column < kScreenColumns; column += 40) {
      auto* at = reinterpret_cast<__m128i*>(cells + column);
      _mm_storeu_si128(at, blanks);
      _mm_storeu_si128(at + 1, blanks);
      _mm_storeu_si128(at + 2, blanks);
      _mm_storeu_si128(at + 3, blanks);
      _mm_storeu_si128(at + 4, blanks);
    }
  }
#else
  for (int row = first; row <= last; ++row) {
    Cell* cells = screen_.row_cells(row);
    std::fill(cells, cells + kScreenColumns, Cell{' ', attr});
  }
#endif
}

void ScreenWriter::carriage_return() {
  screen_.cursor_column_ = 0;
  changed();
}

void ScreenWriter::line_feed(uint8_t attr) {
  // A cursor put outside the window moves as on the whole screen. The
  // window's rows are whole rows on the screen: they scroll by one at once.
  if (screen_.cursor_row_ == scroll_bottom_) {
    scroll_rows_up_one(scroll_top_, scroll_bottom_, attr);
  } else if (screen_.cursor_row_ >= kScreenRows - 1) {
    scroll_rows_up_one(0, kScreenRows - 1, attr);
  } else {
    ++screen_.cursor_row_;
  }
  changed();
}

void ScreenWriter::backspace() {
  if (screen_.cursor_column_ > 0) --screen_.cursor_column_;
  changed();
}

void ScreenWriter::ring_bell() {
  ++screen_.bells_;
  changed();
}
