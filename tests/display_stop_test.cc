// A stop key or a sysop's key pressed during a long display without pauses
// (20,000 lines of 58 bytes, the news file on the way out of a GAP board),
// counted in lines at the caller: the key is pressed once line 1, or line
// 2,000, has arrived, and the display's lines that still come after it are
// counted. What the line itself held then (unread at the caller's end, or
// already read past the line) is the line's; the door's own share, what it
// had written but not yet sent and what it wrote before it saw the key,
// stays within two transmit blocks and a few lines of looking, on a socket
// and on a pty. A sysop's F8 and F10 act, never dropped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"
#include "platform/testing/numbered_lines.h"
#include "platform/watch/unix_socket.h"
#include "tests/door_harness.h"

namespace {

constexpr int kLines = 20000;
constexpr size_t kLineBytes = 58;
// The door's share of the lines after the key: the transmit block being
// filled when the key came and, when it came just after the door's look at
// the line, the next (16 KB, 282 lines each); the key is seen within a few
// lines of the look that finds it. A block of 64 KB is 1,130 lines.
constexpr int kDoorsShare = 2 * 282 + 36;

const std::string kMorePrompt = "\x1b[1;32;40mMore? ";

enum class From { kCaller, kKeys, kWatcher };
enum class Line { kSocket, kPty };
enum class Ends { kStop, kF8, kChat };

struct Case {
  const char* name;
  Line line;
  From from;
  std::string key;  // the caller's bytes, the key script's, or the watcher's message
  Ends ends;
  int at;  // the display's line the key is pressed at
  // The door's own clock, as a board runs it, and the socket's buffers as
  // the kernel sizes them: the door runs as fast as the caller reads.
  bool as_a_board_runs_it = false;
};

// The number of the last whole display line in text[from, to), or 0.
int last_line_number(const std::string& text, size_t from, size_t to) {
  int last = 0;
  for (size_t lf = text.find('\n', from); lf != std::string::npos && lf < to;
       lf = text.find('\n', lf + 1)) {
    if (lf + 1 < kLineBytes) continue;
    const size_t start = lf + 1 - kLineBytes;
    if (start < from || text[start + 5] != ' ' || text[start] < '0' || text[start] > '9') continue;
    last = std::stoi(text.substr(start, 5));
  }
  return last;
}

// A watcher of our own that holds the keyboard and throws the frames away.
class KeyWatcher {
 public:
  explicit KeyWatcher(const std::string& path) {
    for (int i = 0; i < 500 && fd_ < 0; ++i) {
      fd_ = unix_socket_connect(path);
      if (fd_ < 0) usleep(10000);
    }
    if (fd_ >= 0) write_all(fd_, std::string("ZTW\x01", 4));
  }
  ~KeyWatcher() {
    if (fd_ >= 0) close(fd_);
  }
  KeyWatcher(const KeyWatcher&) = delete;
  KeyWatcher& operator=(const KeyWatcher&) = delete;
  bool connected() const { return fd_ >= 0; }
  void type(const std::string& message) const { write_all(fd_, message); }

 private:
  int fd_ = -1;
};

class DisplayStop : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayStop, TheKeyActsWithinTheLinesTheLineHeldAndTwoTransmitBlocks) {
  const Case& c = GetParam();
  DoorDir dir;
  dir.write_config("GAP");
  DoorSys sys;
  sys.screen_lines = 0;  // no pauses
  std::vector<std::string> drop = door_sys_lines(sys);
  drop[33] = "GEN";  // line 34: the BBS's general-files directory
  dir.write_lines("DOOR.SYS", drop);
  write_menu(dir, {Selection{}});
  std::filesystem::create_directory(dir.file_path("GEN"));
  dir.write_file("GEN/ENEWS", numbered_lines(kLines, kLineBytes));

  DoorRun::Options options;
  line_testing::TestPty pty;
  if (c.line == Line::kPty) {
    ASSERT_TRUE(pty.ok());
    options.caller = false;
    options.env["ZTDOOR_COM1"] = pty.line_path();
  } else if (!c.as_a_board_runs_it) {
    options.line_buffer = 4096;
  }
  if (c.from == From::kWatcher) options.env["ZT_WATCH"] = dir.file_path("watch.sock");
  if (c.as_a_board_runs_it) options.env["ZT_CLOCK"] = "";
  DoorRun door(dir, options);
  if (c.line == Line::kPty) door.attach_caller(dup(pty.caller_fd()));
  door.expect("To Continue");
  if (c.line == Line::kPty) pty.release_slave();
  door.send(" ");
  door.expect_input("] = Help : ");
  std::unique_ptr<KeyWatcher> watcher;
  if (c.from == From::kWatcher) {
    watcher = std::make_unique<KeyWatcher>(dir.file_path("watch.sock"));
    ASSERT_TRUE(watcher->connected());
  }
  door.send("G\r");
  door.expect(" Mins.\r\n");
  const size_t start = door.received().size();

  // Read until the line the key is pressed at.
  int held = 0;  // the display's lines the line held then
  int pressed_at = 0;
  while (pressed_at == 0) {
    ASSERT_TRUE(door.read_more(std::chrono::seconds(10))) << "the display did not come";
    const std::string& got = door.received();
    size_t line_end = start;
    for (int seen = 0; seen < c.at;) {
      line_end = got.find('\n', line_end);
      if (line_end == std::string::npos) break;
      ++line_end;
      seen = last_line_number(got, start, line_end);
    }
    if (line_end == std::string::npos) continue;
    pressed_at = c.at;
    held = last_line_number(got, start, got.size()) - c.at +
           door.unread_on_line() / static_cast<int>(kLineBytes);
    if (c.from == From::kCaller) door.send(c.key);
    if (c.from == From::kKeys) door.press_keys(c.key);
    if (c.from == From::kWatcher) watcher->type(c.key);
  }

  // Then until the key has acted: the display stopped, the caller thrown out
  // (F8), or the chat opened (F10).
  const std::string acted = c.ends == Ends::kF8     ? "Returning You To The BBS"
                            : c.ends == Ends::kChat ? "Hi, This is "
                                                    : "";
  size_t acted_at = std::string::npos;
  bool answered = false;
  while (door.read_more(std::chrono::seconds(10))) {
    const std::string& got = door.received();
    // A stop key the page count took first turns the run without pauses
    // off, and the pause asks: N ends the display there.
    if (!answered && got.find(kMorePrompt, start) != std::string::npos) {
      door.send("N");
      answered = true;
    }
    if (!acted.empty() && (acted_at = got.find(acted, start)) != std::string::npos) break;
  }
  const std::string& got = door.received();
  const int last = last_line_number(got, start, acted.empty() ? got.size() : acted_at);
  ASSERT_TRUE(acted.empty() || acted_at != std::string::npos) << "the key did nothing";
  ASSERT_LT(last, kLines) << "the display was not stopped";
  const int after = last - pressed_at;
  EXPECT_LE(after - held, kDoorsShare)
      << after << " lines after the key, " << held << " of them held by the line";
  if (c.ends == Ends::kChat) door.send("\x1b");  // the caller ends the chat
  EXPECT_EQ(door.wait_exit(std::chrono::seconds(30)), c.ends == Ends::kF8 ? 0 : 62);
}

const std::string kCtrlX = "\x18";
const std::string kCtrlK = "\x0b";
const std::string kWatchCtrlX = std::string("k\x2d\x18", 3);
const std::string kWatchF8 = std::string("k\x42\x00", 3);
const std::string kWatchF10 = std::string("k\x44\x00", 3);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, DisplayStop, ::testing::Values(
    Case{"CallerCtrlXAtTheFirstLine", Line::kSocket, From::kCaller, kCtrlX, Ends::kStop, 1},
    Case{"CallerCtrlXMidDisplay", Line::kSocket, From::kCaller, kCtrlX, Ends::kStop, 2000},
    Case{"CallerCtrlKMidDisplay", Line::kSocket, From::kCaller, kCtrlK, Ends::kStop, 2000},
    Case{"PtyCallerCtrlXAtTheFirstLine", Line::kPty, From::kCaller, kCtrlX, Ends::kStop, 1},
    Case{"PtyCallerCtrlXMidDisplay", Line::kPty, From::kCaller, kCtrlX, Ends::kStop, 2000},
    Case{"KeysCtrlX", Line::kSocket, From::kKeys, kCtrlX, Ends::kStop, 2000},
    Case{"KeysF8", Line::kSocket, From::kKeys, "{F8}", Ends::kF8, 2000},
    Case{"KeysF10", Line::kSocket, From::kKeys, "{F10}", Ends::kChat, 2000},
    Case{"WatcherCtrlX", Line::kSocket, From::kWatcher, kWatchCtrlX, Ends::kStop, 2000},
    Case{"WatcherF8", Line::kSocket, From::kWatcher, kWatchF8, Ends::kF8, 2000},
    Case{"WatcherF10", Line::kSocket, From::kWatcher, kWatchF10, Ends::kChat, 2000},
    Case{"CallerCtrlXAsABoardRunsIt", Line::kSocket, From::kCaller, kCtrlX, Ends::kStop, 2000, true},
    Case{"WatcherCtrlXAsABoardRunsIt", Line::kSocket, From::kWatcher, kWatchCtrlX, Ends::kStop, 2000, true},
    Case{"WatcherF8AsABoardRunsIt", Line::kSocket, From::kWatcher, kWatchF8, Ends::kF8, 2000, true}),
    [](const ::testing::TestParamInfo<Case>& each) { return std::string(each.param.name); });
// clang-format on

}  // namespace
