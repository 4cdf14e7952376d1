#include "platform/screen/ansi_console.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using State = AnsiConsole::State;
using Action = AnsiConsole::Action;

struct Transition {
  uint8_t first;
  uint8_t last;
  Action action;
  State next;
};

// Per state, the first matching byte range decides. Bytes the driver does not
// expect inside a sequence end it and are then handled as plain output.
constexpr Transition kGround[] = {
    {0x1B, 0x1B, Action::kStartEscape, State::kEscape},
    {0x00, 0x1F, Action::kControl, State::kGround},
    {0x20, 0xFF, Action::kPrint, State::kGround},
};
constexpr Transition kEscape[] = {
    {'[', '[', Action::kStartCsi, State::kCsi},
    {0x00, 0xFF, Action::kAbandon, State::kGround},
};
// clang-format off
constexpr Transition kCsi[] = {
    {'0', '9', Action::kParam, State::kCsi},
    {';', ';', Action::kParam, State::kCsi},
    {'<', '?', Action::kPrivate, State::kCsi},
    {0x20, 0x2F, Action::kIgnore, State::kCsi},
    {0x40, 0x7E, Action::kDispatch, State::kGround},
    {0x00, 0xFF, Action::kAbandon, State::kGround},
};
// clang-format on

struct StateTable {
  const Transition* begin;
  const Transition* end;
};
constexpr StateTable kTables[] = {
    {std::begin(kGround), std::end(kGround)},
    {std::begin(kEscape), std::end(kEscape)},
    {std::begin(kCsi), std::end(kCsi)},
};

constexpr int kStates = static_cast<int>(State::kCount);
using Steps = std::array<std::array<Transition, 256>, kStates>;

// The ranges above spelt out once, a transition for every state and byte, so
// that a byte costs one look instead of a search of its state's ranges.
constexpr Steps spell_out() {
  Steps steps{};
  for (int state = 0; state < kStates; ++state) {
    for (int byte = 0; byte < 256; ++byte) {
      const StateTable& table = kTables[state];
      steps[state][byte] = *std::find_if(table.begin, table.end, [byte](const Transition& t) {
        return byte >= t.first && byte <= t.last;
      });
    }
  }
  return steps;
}
constexpr Steps kSteps = spell_out();

const Transition& lookup(State state, uint8_t byte) {
  return kSteps[static_cast<int>(state)][byte];
}

// ANSI colour numbers (black red green yellow blue magenta cyan white) to the
// PC's (black blue green cyan red magenta brown grey).
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint8_t kEsc = 0x1B;

// What the ground state draws as it is (kGround's print range).
constexpr uint8_t kFirstGlyph = 0x20;
bool is_glyph(char byte) { return static_cast<uint8_t>(byte) >= kFirstGlyph; }

}  // namespace

void AnsiConsole::write(uint8_t byte) {
  const State before = state_;
  const Transition& t = lookup(state_, byte);
  state_ = t.next;
  switch (t.action) {
    case Action::kPrint: writer_.put_glyph(byte, attribute()); break;
    case Action::kControl: control(byte); break;
    case Action::kStartEscape: break;
    case Action::kStartCsi:
      params_.fill(0);
      param_count_ = 0;
      break;
    case Action::kParam:
      // param_count_ is the index of the parameter being read, plus one.
      if (param_count_ == 0) param_count_ = 1;
      if (byte == ';') {
        if (param_count_ < kMaxParams) ++param_count_;
      } else {
        int& p = params_[param_count_ - 1];
        p = std::min(p * 10 + (byte - '0'), 9999);
      }
      break;
    case Action::kPrivate:
    case Action::kIgnore: break;
    case Action::kDispatch: dispatch(byte); break;
    case Action::kAbandon:
      // Not a sequence after all: a lone escape shows as its glyph, and the
      // byte that broke the sequence is handled as if none had begun.
      if (before == State::kEscape) writer_.put_glyph(kEsc, attribute());
      write(byte);
      break;
  }
}

size_t AnsiConsole::take_sequence(std::string_view text) {
  // ESC [ then parameters and a final byte, all in this text: what the byte
  // path would do with them, in one go and one pass over the parameters (a
  // line's colour code is one of these). Anything else (a private or
  // intermediate byte, a sequence cut by the text's end) is the byte path's,
  // which starts the parameters afresh.
  if (text.size() < 3 || text[0] != kEsc || text[1] != '[') return 0;
  // Only the parameters the sequence has are set: nothing reads past
  // param_count_ but SGR's first, which a bare ESC [ m reads as 0. The one
  // being read is kept in a register until its ';' or the final byte.
  int count = 1;
  int p = 0;
  size_t end = 2;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c >= '0' && c <= '9') {
      p = std::min(p * 10 + (c - '0'), 9999);
    } else if (c == ';') {
      // Past the driver's last parameter, digits go on into that one.
      if (count < kMaxParams) {
        params_[count - 1] = p;
        ++count;
        p = 0;
      }
    } else {
      break;
    }
  }
  if (end == text.size()) return 0;
  const auto final_byte = static_cast<uint8_t>(text[end]);
  if (final_byte < 0x40 || final_byte > 0x7E) return 0;
  params_[count - 1] = p;
  param_count_ = end > 2 ? count : 0;
  if (final_byte == 'm') {
    select_graphic_rendition();
  } else {
    dispatch(final_byte);
  }
  return end + 1;
}

size_t AnsiConsole::write(std::string_view text, int last_row) {
  size_t taken = 0;
  while (taken < text.size()) {
    if (state_ == State::kGround && !is_glyph(text[taken])) {
      // A line's colour code and its CR LF, the bytes every line of a
      // display has, are taken whole where they are.
      if (text[taken] == '\r' && taken + 1 < text.size() && text[taken + 1] == '\n') {
        writer_.carriage_return();
        writer_.line_feed(attribute());
        taken += 2;
        if (screen_.cursor_row() > last_row) break;
        continue;
      }
      const size_t sequence = take_sequence(text.substr(taken));
      if (sequence > 0) {
        taken += sequence;
        if (screen_.cursor_row() > last_row) break;
        continue;
      }
    }
    if (state_ != State::kGround || !is_glyph(text[taken])) {
      write(static_cast<uint8_t>(text[taken++]));
      if (screen_.cursor_row() > last_row) break;
      continue;
    }
    // A run of glyphs, found and drawn a row at a time.
    do {
      taken += writer_.put_glyph_run(text.substr(taken), attribute_);
      if (screen_.cursor_row() > last_row) return taken;
    } while (taken < text.size() && is_glyph(text[taken]));
  }
  return taken;
}

void AnsiConsole::write_in_window(std::string_view text, int last_row, uint8_t blank_attr) {
  // Only a byte that takes the cursor below the window can need the window
  // kept, and write stops just after such a byte.
  auto keep = [&] {
    if (screen_.cursor_row() <= last_row) return;
    writer_.scroll_up(0, 0, last_row, kScreenColumns - 1, 1, blank_attr);
    writer_.set_cursor(last_row, 0);
  };
  keep();
  while (!text.empty()) {
    text.remove_prefix(write(text, last_row));
    keep();
  }
}

void AnsiConsole::control(uint8_t byte) {
  switch (byte) {
    case '\r': writer_.carriage_return(); break;
    case '\n': writer_.line_feed(attribute()); break;
    case '\b': writer_.backspace(); break;
    case 7: writer_.ring_bell(); break;
    case '\t': {
      do {
        writer_.put_glyph(' ', attribute());
      } while (screen_.cursor_column() % 8 != 0);
      break;
    }
    default:
      // Other control codes have glyphs in code page 437 (a smiley for 1, and so on).
      writer_.put_glyph(byte, attribute());
      break;
  }
}

int AnsiConsole::param(int index, int fallback) const {
  if (index >= param_count_ || index >= kMaxParams || params_[index] == 0) return fallback;
  return params_[index];
}

void AnsiConsole::dispatch(uint8_t final_byte) {
  const int row = screen_.cursor_row();
  const int column = std::min(screen_.cursor_column(), kScreenColumns - 1);
  switch (final_byte) {
    case 'H':
    case 'f':
      writer_.set_cursor(std::clamp(param(0, 1), 1, kScreenRows) - 1,
                         std::clamp(param(1, 1), 1, kScreenColumns) - 1);
      break;
    case 'A': writer_.set_cursor(std::max(row - param(0, 1), 0), column); break;
    case 'B': writer_.set_cursor(std::min(row + param(0, 1), kScreenRows - 1), column); break;
    case 'C': writer_.set_cursor(row, std::min(column + param(0, 1), kScreenColumns - 1)); break;
    case 'D': writer_.set_cursor(row, std::max(column - param(0, 1), 0)); break;
    case 's':
      saved_row_ = row;
      saved_column_ = column;
      break;
    case 'u': writer_.set_cursor(saved_row_, saved_column_); break;
    case 'J': erase_display(); break;
    case 'K': erase_line(); break;
    case 'm': select_graphic_rendition(); break;
    default: break;  // h, l, n and the rest: nothing on this screen
  }
}

void AnsiConsole::erase_display() {
  const uint8_t attr = attribute();
  const int row = screen_.cursor_row();
  const int column = std::min(screen_.cursor_column(), kScreenColumns - 1);
  switch (param(0, 0)) {
    case 0:
      writer_.scroll_up(row, column, row, kScreenColumns - 1, 0, attr);
      if (row + 1 < kScreenRows)
        writer_.scroll_up(row + 1, 0, kScreenRows - 1, kScreenColumns - 1, 0, attr);
      break;
    case 1:
      if (row > 0) writer_.scroll_up(0, 0, row - 1, kScreenColumns - 1, 0, attr);
      writer_.scroll_up(row, 0, row, column, 0, attr);
      break;
    default:
      writer_.scroll_up(0, 0, kScreenRows - 1, kScreenColumns - 1, 0, attr);
      writer_.set_cursor(0, 0);
      break;
  }
}

void AnsiConsole::erase_line() {
  const uint8_t attr = attribute();
  const int row = screen_.cursor_row();
  const int column = std::min(screen_.cursor_column(), kScreenColumns - 1);
  switch (param(0, 0)) {
    case 1: writer_.scroll_up(row, 0, row, column, 0, attr); break;
    case 2: writer_.scroll_up(row, 0, row, kScreenColumns - 1, 0, attr); break;
    default: writer_.scroll_up(row, column, row, kScreenColumns - 1, 0, attr); break;
  }
}

void AnsiConsole::select_graphic_rendition() {
  const int count = std::max(param_count_, 1);
  for (int i = 0; i < count && i < kMaxParams; ++i) apply_rendition(params_[i]);
  attribute_ = compute_attribute();
}

void AnsiConsole::apply_rendition(int p) {
  // A colour first: most parameters a display sends are colours.
  if (p >= 30 && p <= 37) {
    foreground_ = kPcColour[p - 30];
  } else if (p >= 40 && p <= 47) {
    background_ = kPcColour[p - 40];
  } else if (p == 0) {
    foreground_ = 7;
    background_ = 0;
    bold_ = blink_ = reverse_ = concealed_ = false;
  } else if (p == 1) {
    bold_ = true;
  } else if (p == 5) {
    blink_ = true;
  } else if (p == 7) {
    reverse_ = true;
  } else if (p == 8) {
    concealed_ = true;
  }
  // 4 (underline) only shows on a monochrome adapter; nothing to do in colour.
}

uint8_t AnsiConsole::compute_attribute() const {
  uint8_t fore = foreground_;
  uint8_t back = background_;
  if (reverse_) std::swap(fore, back);
  if (concealed_) fore = back;
  return static_cast<uint8_t>((blink_ ? 0x80 : 0) | (back << 4) | (bold_ ? 0x08 : 0) | fore);
}

void AnsiConsole::set_attribute(uint8_t attr) {
  foreground_ = attr & 0x07;
  bold_ = (attr & 0x08) != 0;
  background_ = (attr >> 4) & 0x07;
  blink_ = (attr & 0x80) != 0;
  reverse_ = concealed_ = false;
  attribute_ = compute_attribute();
}

void AnsiConsole::reset() {
  state_ = State::kGround;
  param_count_ = 0;
  saved_row_ = saved_column_ = 0;
  set_attribute(kGreyOnBlack);
}
