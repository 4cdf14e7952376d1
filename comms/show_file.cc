#include "comms/show_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/status_line.h"
#include "platform/bios/bios_keyboard.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/dos_file.h"

namespace {

constexpr size_t kBlockBytes = 1024;
constexpr size_t kReadAheadBlocks = 64;
constexpr int16_t kCtrlK = 11;
constexpr int16_t kCtrlX = 24;

// The letters red, the rest yellow; a bracket after a yellow text is yellow already.
const std::string kAnsiPrompt = std::string(ansi::kLightGreenOnBlack) + "More? " +
                                ansi::kForegroundYellow + "[" + ansi::kForegroundRed + "Y" +
                                ansi::kForegroundYellow + "]es, [" + ansi::kForegroundRed + "N" +
                                ansi::kForegroundYellow + "]o, [" + ansi::kForegroundRed + "C" +
                                ansi::kForegroundYellow + "]ontinuous, [" + ansi::kForegroundRed +
                                "R" + ansi::kForegroundYellow + "]e-read :" + ansi::kReset + " ";
const char kPlainPrompt[] = "More? [Y]es, [N]o, [C]ontinuous, [R]e-read : ";

// The state of the display in progress. Outside a display: mode 0, not
// showing; page_check then only counts lines and serves the sysop's keys.
struct Display {
  int mode = 0;  // 1 "More?" prompt, 2 "Press Any Key"
  bool showing = false;
  bool continuous = false;
  bool abort = false;
  bool reread = false;
  // page_check has just looked at both keyboards for this line and found
  // nothing: the look after the line need not be made again at once.
  bool keys_just_seen_empty = false;
};
Display display;

bool is_stop_key(int16_t key) { return key == kCtrlK || key == kCtrlX; }

bool is_sysop_key(const BiosKey& key) {
  switch (key.scan) {
    case kScanHome:
    case kScanEnd:
    case kScanPgDn:
    case kScanPgUp: return true;
    default: return key.scan >= kScanF1 && key.scan <= kScanF10;
  }
}

// The local key waiting, taken; 0 when there is none, and for one of the
// sysop's keys, which stays for page_check's look at the next line to serve:
// a display's look for a stop key never drops the sysop's F8 or F10.
int16_t take_local_key() {
  BiosKey waiting{};
  if (!bios_key_glance(&waiting) || is_sysop_key(waiting)) return 0;
  return key_code(bios_read_key());
}

// One local key when it waits and, off local mode, one caller byte; the
// caller's byte counts when both come. 0 when neither.
int16_t take_pending_key() {
  int16_t key = take_local_key();
  if (!door_call.LocalMode && serial_rx_empty() == 0) key = serial_receive();
  return key;
}

// Waits at the "More?" prompt for one of its answers.
int16_t read_more_answer() {
  for (;;) {
    check_idle();
    int16_t key = get_key();
    if (key == 13 || key == 'Y' || key == 'N' || key == 'C' || key == 'R' || key == ' ') {
      return key;
    }
  }
}

void pause_more() {
  print_line(door_call.Ansi ? kAnsiPrompt : kPlainPrompt, 0, 0);
  int16_t answer = read_more_answer();
  if (door_call.Ansi) {
    put_ansi("\x1b[45D\x1b[K");
  } else {
    erase_chars(45);
  }
  put_ansi(ansi::kLightGrey);
  if (answer == 'N') {
    new_lines(1);
    display.abort = true;
    display.continuous = false;
  } else if (answer == 'C') {
    display.continuous = true;
  } else if (answer == 'R') {
    display.reread = true;
  }
}

// The first line's markers; *clear_at is where it holds "\e[2J", or npos.
void mark_first_piece(std::string& piece, size_t* clear_at) {
  *clear_at = piece.find("\x1b[2J");
  display.mode = 1;
  if (piece.empty()) return;
  if (piece[0] == '{') {
    piece[0] = '\0';
    door_call.PagingOn = false;
    display.mode = 0;
  } else if (piece[0] == '@') {
    piece[0] = '\0';
    display.mode = 2;
  }
}

// The caller's screen is cleared by the code itself; locally only the door
// window is, so that the status line stays.
void clear_door_window(std::string& piece, size_t clear_at) {
  piece.replace(clear_at, 4, 4, '\0');
  bios_scroll_up(0, 0x07, 0, 0, 22, 79);
  set_cursor(0);
}

enum class KeyOutcome { kNone, kStop };

// A key typed while the file runs: Ctrl-K or Ctrl-X stops it, others go.
KeyOutcome check_typed_key() {
  // A key that came in the moment since page_check looked is seen at the
  // next line's look, as it would be had it come a moment later.
  const bool just_seen_empty = display.keys_just_seen_empty;
  display.keys_just_seen_empty = false;
  if (display.mode == 2 || just_seen_empty || serial_peek_any() == 0) return KeyOutcome::kNone;
  int16_t key = take_local_key();
  if (key != 0 && display.continuous && !is_stop_key(key)) return KeyOutcome::kNone;
  if (!door_call.LocalMode && serial_rx_empty() == 0) {
    key = serial_receive();
    if (display.continuous && !is_stop_key(key)) return KeyOutcome::kNone;
  }
  if (!is_stop_key(key)) return KeyOutcome::kNone;
  door_call.LineCount = 0;
  new_lines(1);
  return KeyOutcome::kStop;
}

// Where the first line feed at or after `from` is in block[0, got); got when
// there is none. A display's line is some eighty bytes: sixteen are looked at
// a time in place, where the library's search is a call set up for long
// texts, once for every line.
size_t line_feed_at(const std::string& block, size_t from, size_t got) {
  const char* data = block.data();
#if defined(__SSE2__)
  const __m128i line_feed = _mm_set1_epi8('\n');
  for (; from + 16 <= got; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, line_feed)));
    if (mask != 0) return from + static_cast<size_t>(__builtin_ctz(mask));
  }
#endif
  const void* found = from < got ? std::memchr(data + from, '\n', got - from) : nullptr;
  return found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - data) : got;
}

// The file's blocks, read from the disk 64 at a time: a display is still cut
// into pieces at 1 KB blocks, but the file system is asked once per 64 KB.
class BlockSource {
 public:
  explicit BlockSource(const DosFile& file) : file_(file) {}

  // Block b into block (kBlockBytes long); *got is how many bytes it has.
  void read(int64_t b, std::string& block, size_t* got) {
    const int64_t at = b * static_cast<int64_t>(kBlockBytes);
    if (start_ < 0 || at < start_ || at >= start_ + static_cast<int64_t>(ahead_.size())) {
      check_dos(file_.read_at(at, ahead_.data(), ahead_.size(), &have_), file_.name());
      start_ = at;
    }
    const auto offset = static_cast<size_t>(at - start_);
    *got = offset < have_ ? std::min(kBlockBytes, have_ - offset) : 0;
    block.replace(0, *got, ahead_, offset, *got);
  }
  // A re-read reads the file afresh, as it is now.
  void forget() { start_ = -1; }

 private:
  const DosFile& file_;
  std::string ahead_ = std::string(kReadAheadBlocks * kBlockBytes, '\0');
  int64_t start_ = -1;  // the file position ahead_ begins at; -1 before the first read
  size_t have_ = 0;
};

// Sends the file piece by piece, a piece being a line up to its line feed or
// what is left of a block. Returns when the file is done or stopped.
void send_file(const DosFile& file, int64_t length) {
  int64_t blocks = (length + static_cast<int64_t>(kBlockBytes) - 1) / kBlockBytes;
  bool first_piece = true;
  std::string block(kBlockBytes, '\0');
  std::string first;  // the first piece, whose markers are changed in place
  BlockSource source(file);
  for (int64_t b = 0; b < blocks && !display.abort; ++b) {
    size_t got = 0;
    source.read(b, block, &got);
    // The block's lines share one look at the line before the first goes.
    serial_start_block();
    size_t pos = 0;
    // Every byte of the block is shown, the last one too when a line feed
    // comes just before it.
    while (pos < got && !display.abort) {
      const size_t lf = line_feed_at(block, pos, got);
      const bool ends_line = lf < got;
      const size_t end = ends_line ? lf + 1 : got;
      std::string_view piece(block.data() + pos, end - pos);
      pos = end;

      size_t clear_at = std::string::npos;
      if (first_piece) {
        first.assign(piece);
        mark_first_piece(first, &clear_at);
        piece = first;
      }
      if (!door_call.LocalMode) serial_send_in_block(piece);
      if (first_piece && clear_at != std::string::npos) clear_door_window(first, clear_at);
      first_piece = false;
      put_local_text(piece);  // the local window only
      if (ends_line) page_check();

      if (display.reread) {
        display.reread = false;
        source.forget();
        b = -1;  // the loop moves on to the first block
        break;
      }
      if (check_typed_key() == KeyOutcome::kStop) return;
    }
    serial_end_block();
  }
}

}  // namespace

void page_check() {
  display.keys_just_seen_empty = false;
  ++door_call.LineCount;
  // Every line of output passes here: a glance for a sysop key, not a wait.
  BiosKey waiting{};
  const bool local_key = bios_key_glance(&waiting);
  if (local_key && is_sysop_key(waiting)) get_key();
  if (door_call.LineCount < door_call.ScreenLines) return;

  door_call.LineCount = 0;
  if (door_call.ScreenLines == 0) display.continuous = true;
  if (display.continuous) {
    // Only a display reads keys here: otherwise typed-ahead keys (and a chat's
    // characters) would be eaten at every page of output.
    if (display.showing) {
      // The keyboard was empty at the glance above a moment ago: a key that
      // came since is seen at the next line's look. Only a key found (and
      // perhaps served) then is looked for again.
      const int16_t pending = local_key ? serial_peek_any() : serial_peek_ring();
      if (pending == 0) {
        display.keys_just_seen_empty = true;
      } else if (is_stop_key(take_pending_key())) {
        display.continuous = false;
      }
    }
    if (display.continuous) return;
  }
  LastActivity = door_clock();
  if (!door_call.PagingOn) return;

  set_cursor_visible(1);
  if (display.mode == 2) {
    press_any_key();
    set_cursor_visible(0);
    return;
  }
  if (display.mode == 1) pause_more();
  set_cursor_visible(0);
}

void show_file(const std::string& name) {
  std::string shown = name;
  if (door_call.Ansi && dos_file_exists(name + "G")) {
    shown = name + "G";
  } else if (!dos_file_exists(name)) {
    return;
  }
  new_lines(1);
  update_status_clock();

  // Every node may show the same bulletin at once: host files are opened
  // without any sharing restriction.
  DosError error = kDosOk;
  DosFile file = DosFile::open(shown, DosAccess::kRead, &error);
  check_dos(error, shown);
  int64_t length = 0;
  check_dos(file.length(&length), shown);

  put_ansi(ansi::kLightGrey);
  display = Display{};
  display.showing = true;
  door_call.PagingOn = true;
  door_call.LineCount = 0;
  set_cursor_visible(0);

  send_file(file, length);

  file.close();
  door_call.PagingOn = false;
  display.abort = false;
  display.showing = false;
  draw_status(0);
  set_cursor_visible(1);
  display.mode = 0;
  display.reread = false;
  // Continuous stays as the caller left it until the next display: output
  // after a display run without pauses does not count as the caller's activity.
  new_lines(1);
}
