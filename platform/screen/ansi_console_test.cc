/*
 * Checks the ANSI console against a real in-memory screen: text goes in, then cells, cursor and
 * bell count are read back. The first tests feed one byte at a time and compare with values worked
 * out by hand. Two later tests use that byte path as the reference for the faster ways in, the
 * run-taking write and write_in_window, over hand-made cases and generated streams. The last one
 * checks only that the cursor stays within bounds.
 */
#include "platform/screen/ansi_console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The members are built in the order declared, and each holds references to those before it, so
// screen must stay first and console last.
struct Console {
  TextScreen screen;
  ScreenWriter writer{screen};
  AnsiConsole console{writer, screen};
  // Goes through the single-byte write, so these tests exercise the transition table and never
  // take_sequence.
  void write(const std::string& text) {
    for (char c : text) console.write(static_cast<uint8_t>(c));
  }
};

// Rows and columns here count from 0 while the codes count from 1: 5;40 lands on 4, 39. A missing
// parameter reads as 1, so ;7 means row 0, column 6, and 99;99 is clamped to 24, 79.
TEST(AnsiConsole, CursorCodes) {
  struct Case {
    const char* text;
    int row;
    int column;
    // clang-format off
  } cases[] = {
      {"\x1b[5;40H", 4, 39},      {"\x1b[H", 0, 0},          {"\x1b[;7f", 0, 6},
      {"\x1b[99;99H", 24, 79},    {"\x1b[10;10H\x1b[3A", 6, 9}, {"\x1b[10;10H\x1b[B", 10, 9},
      {"\x1b[10;10H\x1b[5C", 9, 14}, {"\x1b[10;10H\x1b[20D", 9, 0}, {"\x1b[99A", 0, 0},
      {"\x1b[3;4H\x1b[sab\x1b[20;1H\x1b[u", 2, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    Console t;
    t.write(c.text);
    // The + 1 leaves the leading ESC out of the failure message.
    EXPECT_EQ(t.screen.cursor_row(), c.row) << c.text + 1;
    EXPECT_EQ(t.screen.cursor_column(), c.column) << c.text + 1;
  }
}

// The attribute is blink 0x80, background times 16, bold 0x08, then foreground. ANSI numbers are
// remapped to the PC's: 44 is blue, PC colour 1, so 44;37 gives 0x17, and 1;33 gives 6 plus 8,
// 0x0E. Reverse swaps the two colours, and concealed makes the foreground equal to the background.
TEST(AnsiConsole, ColoursCells) {
  struct Case {
    const char* codes;
    uint8_t attr;
  } cases[] = {
      {"", 0x07},           {"\x1b[0;1;33m", 0x0E}, {"\x1b[1;33;40m", 0x0E},
      {"\x1b[31m", 0x04},   {"\x1b[0;1;31m", 0x0C}, {"\x1b[44;37m", 0x17},
      {"\x1b[5;32m", 0x82}, {"\x1b[7m", 0x70},      {"\x1b[1;33m\x1b[0m", 0x07},
      {"\x1b[34;8m", 0x00}, {"\x1b[36;4m", 0x03},   {"\x1b[1m\x1b[m", 0x07},
  };
  for (const Case& c : cases) {
    Console t;
    t.write(std::string(c.codes) + "X");
    EXPECT_EQ(t.screen.at(0, 0).ch, 'X') << std::string(c.codes).substr(1);
    EXPECT_EQ(t.screen.at(0, 0).attr, c.attr) << std::string(c.codes).substr(1);
  }
}

TEST(AnsiConsole, EraseCodes) {
  Console t;
  // One cell short of the screen's 2000, so the fill cannot run past the last row and scroll.
  for (int i = 0; i < 25 * 80 - 1; ++i) t.write("#");
  // The cursor goes to row 2, column 10, and the erase covers that cell to the row's end: 10 marks
  // stay and 70 blanks follow.
  t.write("\x1b[3;11H\x1b[K");
  EXPECT_EQ(t.screen.row_text(2), std::string(10, '#') + std::string(70, ' '));
  EXPECT_EQ(t.screen.row_text(3), std::string(80, '#'));
  // Erased cells take the current attribute, here grey on blue, and erasing the whole display also
  // homes the cursor.
  t.write("\x1b[44m\x1b[2J");
  EXPECT_EQ(t.screen.row_text(24), std::string(80, ' '));
  EXPECT_EQ(t.screen.at(24, 79).attr, 0x17);
  EXPECT_EQ(t.screen.cursor_row(), 0);
  EXPECT_EQ(t.screen.cursor_column(), 0);
}

TEST(AnsiConsole, ControlsWrapAndScroll) {
  Console t;
  // X replaces b after the backspace, Y replaces a after the return, and the tab blanks columns 1
  // to 7, X included, leaving Z at column 8.
  t.write("ab\bX\rY\tZ");
  EXPECT_EQ(t.screen.row_text(0).substr(0, 10), "Y       Z ");  // the tab writes blanks
  // From the bottom row the line feed has nowhere to go, so the screen scrolls and "last" ends up
  // on row 23.
  t.write("\x1b[25;1H");
  t.write("last\r\nnew");
  EXPECT_EQ(t.screen.row_text(23).substr(0, 4), "last");
  EXPECT_EQ(t.screen.row_text(24).substr(0, 3), "new");
  EXPECT_EQ(t.screen.row_text(0).substr(0, 2), "  ");  // the old first row scrolled away

  Console w;
  w.write(std::string(80, 'a') + "b");
  EXPECT_EQ(w.screen.at(1, 0).ch, 'b');
  EXPECT_EQ(w.screen.cursor_row(), 1);
  EXPECT_EQ(w.screen.cursor_column(), 1);
  const uint64_t bells = w.screen.bells();
  w.write("\a");
  EXPECT_EQ(w.screen.bells(), bells + 1);
  EXPECT_EQ(w.screen.cursor_column(), 1);
}

TEST(AnsiConsole, OddSequencesAreSwallowedOrShown) {
  Console t;
  // The h and n sequences draw nothing. ESC Q is no sequence, so the escape shows as its glyph and
  // Q follows it.
  t.write("\x1b[?7hA\x1b[6nB\x1b[=3hC\x1bQ\x1b[12");
  t.write("mD");  // a sequence split between two writes still acts
  EXPECT_EQ(t.screen.row_text(0).substr(0, 6), "ABC\x1bQD");
  EXPECT_EQ(t.screen.at(0, 5).attr, 0x07);
}

// Text taken in runs, as the door shows files, stopping below its window's
// last row, leaves every cell and the cursor as the same text byte by byte.
TEST(AnsiConsole, RunsDrawWhatBytesDraw) {
  struct Case {
    std::string text;
    int last_row;
  };
  // In the case with 19 parameters the digits after the 16th run on into that one until it is
  // capped at 9999, so its 31 and 41 set no colour on either path.
  std::vector<Case> cases = {
      {"\x1b[1;31mred \x1b[0mplain\r\nnext", 24},
      {std::string(200, 'w') + "\r\n" + std::string(79, 'x') + "\tend", 24},
      {"\x1b[23;75H" + std::string(20, 'r') + "\r\nbelow", 22},
      {"\x1b[23;80Hab\x1b[25;1Hcd\r\n\x1bxy", 22},
      {"\x1b[10;1H" + std::string(170, 'q') + "\x1b[1", 10},
      // Whole sequences and CR LF taken at once, on the window's last row too.
      {"\x1b[22;1H\x1b[1;33;44mA\r\nB\r\n\x1b[0;37mC\r\r\n\n\x1b[m\x1b[;5mD", 22},
      {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;31;41mE\x1b[99999;0066H\x1b[?7hF", 22},
      {"\x1b[2J\x1b[5;5H\x1b[sG\x1b[u\x1b[3CH\x1b[KI\x1b[1K\x1b[2;3x\x1b[5\x01J\r", 24},
  };
  // And a long stream of the bytes sequences are made of.
  {
    std::string noise;
    uint32_t seed = 777;
    // Repeated characters are drawn more often, which makes complete sequences and line ends
    // likelier.
    const std::string alphabet = "\x1b\x1b[[;;0123456789HfABCDsuJKmhl?=\r\n\r\n\b\t\a xy";
    for (int i = 0; i < 20000; ++i) {
      seed = seed * 1103515245 + 12345;
      // The high half of the seed picks the character, since the low bits of such a generator
      // repeat after short periods. The fixed seed makes a failure repeatable.
      noise += alphabet[(seed >> 16) % alphabet.size()];
    }
    for (int last_row : {22, 24}) cases.push_back({noise, last_row});
  }
  for (const Case& c : cases) {
    Console bytes;
    Console runs;
    // The door's window: a cursor below it scrolls the window back over it.
    auto keep_above = [&c](Console& t) {
      if (t.screen.cursor_row() <= c.last_row) return;
      t.writer.scroll_up(0, 0, c.last_row, kScreenColumns - 1, 1, kGreyOnBlack);
      t.writer.set_cursor(c.last_row, 0);
    };
    // The window is kept before a byte and not after the last, in both loops, so a final cursor
    // below the window is compared as it stands.
    for (char ch : c.text) {
      keep_above(bytes);
      bytes.console.write(static_cast<uint8_t>(ch));
    }
    std::string_view rest = c.text;
    while (!rest.empty()) {
      keep_above(runs);
      // write may stop early, just after the cursor leaves the window; the rest then goes in after
      // the scroll.
      rest.remove_prefix(runs.console.write(rest, c.last_row));
    }
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        ASSERT_EQ(runs.screen.at(row, column), bytes.screen.at(row, column))
            << c.text << " at " << row << "," << column;
      }
    }
    EXPECT_EQ(runs.screen.cursor_row(), bytes.screen.cursor_row()) << c.text;
    EXPECT_EQ(runs.screen.cursor_column(), bytes.screen.cursor_column()) << c.text;
  }
}

// The console keeping the door's window itself, the text in pieces of any
// length, leaves what the door's own scroll and cursor call before every
// byte leave.
TEST(AnsiConsole, AWindowKeptByTheConsoleIsTheWindowKeptByItsProgram) {
  // From column 69, 11 of the 34 characters fit on the window's last row, and the wrap takes the
  // others below it.
  std::string text = "\x1b[23;70Hwrap" + std::string(30, 'w') + "\n\x1b[1;34mlf only\n\r\n";
  uint32_t seed = 4321;
  const std::string alphabet = "\x1b\x1b[[;;0123456789HfABCDsuJKm\r\n\r\n\r\n\b\t\a xyzxyz";
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    text += alphabet[(seed >> 16) % alphabet.size()];
  }
  constexpr int kLastRow = 22;
  Console bytes;
  for (char ch : text) {
    if (bytes.screen.cursor_row() > kLastRow) {
      bytes.writer.scroll_up(0, 0, kLastRow, kScreenColumns - 1, 1, kGreyOnBlack);
      bytes.writer.set_cursor(kLastRow, 0);
    }
    bytes.console.write(static_cast<uint8_t>(ch));
  }
  // write_in_window also keeps the window after its last byte, so the reference needs this final
  // step.
  if (bytes.screen.cursor_row() > kLastRow) {
    bytes.writer.scroll_up(0, 0, kLastRow, kScreenColumns - 1, 1, kGreyOnBlack);
    bytes.writer.set_cursor(kLastRow, 0);
  }
  // Small pieces cut sequences and CR LF pairs apart, so the parser state must carry over between
  // calls.
  for (size_t piece : {size_t{1}, size_t{7}, size_t{80}, text.size()}) {
    Console window;
    for (size_t at = 0; at < text.size(); at += piece) {
      window.console.write_in_window(std::string_view(text).substr(at, piece), kLastRow,
                                     kGreyOnBlack);
    }
    for (int row = 0; row < kScreenRows; ++row) {
      ASSERT_EQ(window.screen.row_text(row), bytes.screen.row_text(row)) << piece << " " << row;
      for (int column = 0; column < kScreenColumns; ++column) {
        ASSERT_EQ(window.screen.at(row, column), bytes.screen.at(row, column)) << piece;
      }
    }
    EXPECT_EQ(window.screen.cursor_row(), bytes.screen.cursor_row()) << piece;
    EXPECT_EQ(window.screen.cursor_column(), bytes.screen.cursor_column()) << piece;
  }
}

}  // namespace

namespace {

// Any byte stream leaves the screen whole and the cursor on it; under the
// sanitizers this also shows every cell write stays inside the screen.
TEST(AnsiConsole, RandomBytesKeepTheScreenWhole) {
  Console t;
  uint32_t seed = 12345;
  const std::string alphabet = "\x1b[;0123456789HfABCDsuJKmhl?=\r\n\b\t\a x";
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245 + 12345;
    // About one byte in four is an arbitrary value; the others come from the alphabet, so that
    // sequences get far enough to act.
    const uint8_t byte = (seed >> 16) % 4 == 0 ? static_cast<uint8_t>(seed >> 8)
                                               : alphabet[(seed >> 16) % alphabet.size()];
    t.console.write(byte);
    ASSERT_LT(t.screen.cursor_row(), kScreenRows);
    // The column may equal kScreenColumns, just past a full row, a value the cursor codes pull
    // back to the last column; the row has no such allowance.
    ASSERT_LE(t.screen.cursor_column(), kScreenColumns);
  }
}

}  // namespace
