/*
 * Plays the remote end of one door session: it starts the door against a loopback listener, types
 * the planned keys in step with what the door shows, and records how far the session got.
 * run_session drives it: script() calls connect() first, then alternates waiting and typing
 * through the same Caller, and finish() collects the process afterwards whether or not the script
 * got through. A false return stops the script at that step, for a planned hang-up as much as for
 * a broken step; only the latter leaves a failure text.
 */
#include "soak_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Bounds one wait, not the whole session: the accept and every expect start a fresh ten seconds.
constexpr std::chrono::seconds kStepTimeout{10};
// finish() can spend this twice, once draining the line and once waiting for the process.
constexpr std::chrono::seconds kExitTimeout{10};

// Telnet bytes from the door: commands and subnegotiations are not text.
class TelnetText {
 public:
  // The state outlives the call, so a command split between two reads is still recognised. Bytes
  // ff fd 01 add nothing to the text, while ff ff adds a single ff.
  void feed(const char* bytes, size_t size, std::string* text) {
    for (size_t i = 0; i < size; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      switch (state_) {
        case kText:
          if (b == kIac) {
            state_ = kCommand;
          } else {
            *text += static_cast<char>(b);
          }
          break;
        case kCommand:
          // Option commands carry one more byte, which kOption swallows; other commands end here,
          // and a subnegotiation runs on until its closing pair.
          state_ = b == kIac                    ? (*text += '\xff', kText)
                   : b == kSb                   ? kSub
                   : (b >= kWill && b <= kDont) ? kOption
                                                : kText;
          break;
        case kOption: state_ = kText; break;
        case kSub:
          if (b == kIac) state_ = kSubIac;
          break;
        case kSubIac: state_ = b == kSe ? kText : kSub; break;
      }
    }
  }

 private:
  static constexpr unsigned char kIac = 255, kSb = 250, kSe = 240, kWill = 251, kDont = 254;
  enum State { kText, kCommand, kOption, kSub, kSubIac } state_ = kText;
};

pid_t start_door(const SessionPlan& plan, const std::string& wire) {
  std::vector<std::string> settings = {"ZTDOOR_COM1=" + wire, "ZT_CONSOLE=headless",
                                       "ZT_SCREEN=" + plan.screen_file};
  if (!plan.clock_file.empty()) settings.push_back("ZT_CLOCK=" + plan.clock_file);
  return spawn_program(plan.door, {plan.config}, plan.door_dir, settings);
}

// The caller's side of one session.
class Caller {
 public:
  // Keeps a reference and a pointer, so the plan and the result must outlive the caller.
  Caller(const SessionPlan& plan, SessionResult* result) : plan_(plan), result_(result) {}
  ~Caller() { line_testing::close_fd(fd_); }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  // Starts the door and takes its call; false when it never called.
  bool connect() {
    // Must exist before the door starts, because its address goes into the door's settings.
    line_testing::TestListener listener;
    if (!listener.ok()) return fail("no listener");
    pid_ = start_door(plan_, listener.connect_setting() + ",telnet");
    if (pid_ < 0) return fail("the door did not start");
    fd_ = listener.accept_caller(static_cast<int>(kStepTimeout.count() * 1000));
    if (fd_ < 0) return fail("the door never connected");
    // What a caller's telnet answers to a door's character mode.
    if (!write_all(fd_, std::string("\xff\xfd\x01\xff\xfd\x03\xff\xfb\x00", 9))) {
      return fail("the line closed at once");
    }
    // With hang_up_after 0 the call ends here, and false stops the script without recording a
    // failure.
    return !hang_up_now(0);
  }

  // Searches from the end of the previous match over everything received so far, so texts must be
  // expected in the order they appear. Text that arrived early still counts, and one split across
  // reads is found once its rest is in.
  bool expect(const std::string& text) {
    const Clock::time_point deadline = Clock::now() + kStepTimeout;
    size_t found;
    while ((found = text_.find(text, taken_)) == std::string::npos) {
      if (!read_some(deadline)) {
        return fail("waiting for \"" + text +
                    "\"; after the last match came: " + text_.substr(taken_, 300));
      }
    }
    taken_ = found + text.size();
    return true;
  }
  // A line prompt listens once it has sent its input colour.
  bool expect_input(const std::string& text) { return expect(text + "\x1b[0;1;37m"); }

  // An answer prompt listens without a word on the line: the local screen
  // tells, as a dump newer than the last key that shows question k's prompt.
  bool expect_question(int k) {
    if (!expect("] : ")) return false;
    const std::string header = "Question #" + std::to_string(k) + " Of";
    const Clock::time_point deadline = Clock::now() + kStepTimeout;
    while (Clock::now() < deadline) {
      // An unchanged mark means the dump predates the last key and may still show the previous
      // question.
      if (!(screen_mark() == sent_at_)) {
        const std::string screen = read_screen();
        if (screen.find(header) != std::string::npos && count_prompts(screen) == 1) return true;
      }
      read_some(Clock::now() + std::chrono::milliseconds(2));  // keeps the line flowing
    }
    return fail("question " + std::to_string(k) + " never listened");
  }

  // Types keys; false when the caller hung up after them (or the line failed).
  bool send(const std::string& keys) {
    // Taken before the keys go out: a door that redraws at once would otherwise have its new dump
    // taken for the old one, and expect_question would wait for a further change.
    sent_at_ = screen_mark();
    if (!write_all(fd_, keys)) return fail("sending");
    // Counts calls, not bytes: "T" with its Enter is one key.
    return !hang_up_now(++keys_);
  }

  // Waits for the door to end (after the call was ended or the caller left).
  void finish() {
    // When the script broke before a planned hang-up, nothing is drained and the line closes
    // straight away.
    if (fd_ >= 0 && (plan_.hang_up_after < 0 || hung_up_)) {
      // A caller who left reads the farewell to the end; after a signal the
      // line stays open until the door closes it.
      const Clock::time_point deadline = Clock::now() + kExitTimeout;
      while (read_some(deadline)) {
      }
    }
    line_testing::close_fd(fd_);
    if (pid_ < 0) return;
    result_->exit_code = wait_program(pid_, kExitTimeout);
    // Measured after the wait, so it spans any draining as well as the door's own exit.
    if (hung_up_) {
      result_->hang_up_ms =
          std::chrono::duration<double, std::milli>(Clock::now() - hung_up_at_).count();
    }
  }

 private:
  // The inode tells a replaced dump from the old one even if both carry the same time. A missing
  // file gives the zero mark.
  struct Mark {
    ino_t inode = 0;
    long long modified_ns = 0;
    bool operator==(const Mark&) const = default;
  };

  Mark screen_mark() const {
    struct stat info {};
    if (stat(plan_.screen_file.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
  }
  std::string read_screen() const {
    std::ifstream in(plan_.screen_file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static size_t count_prompts(const std::string& screen) {
    size_t count = 0;
    for (size_t at = screen.find("Your Answer ["); at != std::string::npos;
         at = screen.find("Your Answer [", at + 1)) {
      ++count;
    }
    return count;
  }

  bool hang_up_now(int keys) {
    // Key numbers start at 0, so a plan of -1 never matches.
    if (keys != plan_.hang_up_after) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(plan_.hang_up_delay_us));
    if (plan_.hang_up_signal != 0) {
      kill(pid_, plan_.hang_up_signal);
    } else {
      line_testing::close_fd(fd_);
    }
    hung_up_ = true;
    // Stamped after the delay, which therefore stays out of hang_up_ms.
    hung_up_at_ = Clock::now();
    return true;
  }

  // True means bytes came, though they may all have been telnet commands that add no text. False
  // covers a timeout, a closed line and an error alike; less than a whole millisecond left counts
  // as a timeout.
  bool read_some(Clock::time_point deadline) {
    if (fd_ < 0) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd waiting{fd_, POLLIN, 0};
    if (left <= 0 || poll(&waiting, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) return false;
    telnet_.feed(buffer, static_cast<size_t>(got), &text_);
    return true;
  }

  bool fail(const std::string& what) {
    // The first failure stays, since later ones tend to follow from it.
    if (result_->failure.empty()) result_->failure = what;
    return false;
  }

  const SessionPlan& plan_;
  SessionResult* result_;
  pid_t pid_ = -1;
  int fd_ = -1;
  int keys_ = 0;
  bool hung_up_ = false;
  Clock::time_point hung_up_at_;
  Mark sent_at_;
  TelnetText telnet_;
  std::string text_;
  // Offset in text_ just past the last match; text_ itself is never shortened.
  size_t taken_ = 0;
};

// The explicit length keeps the zero byte, at which a plain literal would end.
const std::string kEnter("\r\0", 2);  // a telnet caller's Enter

// Takes one selection from the menu; *written once the door is past its record.
bool take(Caller& caller, int item, const std::string& answers, bool* written) {
  if (!caller.expect_input("] = Help : ") || !caller.send(std::to_string(item) + kEnter)) {
    return false;
  }
  if (!caller.expect_input("] = Quit : ") || !caller.send("T" + kEnter)) return false;
  for (size_t k = 1; k <= answers.size(); ++k) {
    if (!caller.expect_question(static_cast<int>(k)) || !caller.send(answers.substr(k - 1, 1))) {
      return false;
    }
    // The last answer has no pause after it; the quit prompt follows instead.
    if (k < answers.size() && (!caller.expect("To Continue") || !caller.send(" "))) return false;
  }
  // This prompt is the evidence for *written, which is set before the final Enter so that a
  // hang-up on that key still counts the record.
  if (!caller.expect_input("] = Quit : ")) return false;
  *written = true;
  return caller.send(kEnter);
}

bool script(Caller& caller, const SessionPlan& plan, SessionResult* result) {
  if (!caller.connect()) return false;
  if (!caller.expect("To Continue")) return false;
  // Set before the first key, so a hang-up on key 1 still expects the name in the caller file.
  result->user_written = true;
  if (!caller.send(" ")) return false;
  if (!take(caller, plan.quiz_item, plan.quiz_answers, &result->quiz_written)) return false;
  if (!take(caller, plan.poll_item, plan.poll_answers, &result->poll_written)) return false;
  if (!caller.expect_input("] = Help : ") || !caller.send("Q" + kEnter)) return false;
  result->completed = true;
  return true;
}

}  // namespace

pid_t spawn_program(const std::string& program, const std::vector<std::string>& args,
                    const std::string& dir, const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string setting = *e;
    if (setting.rfind("ZT", 0) != 0) env.push_back(setting);  // none of ours leaks in
  }
  env.insert(env.end(), settings.begin(), settings.end());
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  // These pointers lead into env's own strings, so env must not change until the spawn is done;
  // words and argv below are bound the same way.
  for (std::string& setting : env) envp.push_back(setting.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in order in the child, so this process keeps its own directory. Descriptor 0
  // has to be open before it is copied to 1 and 2.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, 0, 1);
  posix_spawn_file_actions_adddup2(&actions, 0, 2);
  pid_t pid = -1;
  // Failure comes back as a nonzero error number, and pid is then not to be relied on.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int wait_program(pid_t pid, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    // Asked before the deadline is checked, so a process that ended just in time still yields its
    // code. One ended by signal 15 gives 143.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed process so that no zombie stays behind.
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

int session_keys(const SessionPlan& plan) {
  // The welcome's key; per selection its number, T, the answers, the presses
  // between them and the Enter after; the Q.
  auto selection = [](const std::string& answers) {
    // Five answers make 3 + 10 - 1 = 14 - 2 = 12 keys: number, T, five letters, four presses,
    // Enter. Holds from one answer up, and must change together with take().
    return 3 + 2 * static_cast<int>(answers.size()) - 1;
  };
  return 1 + selection(plan.quiz_answers) + selection(plan.poll_answers) + 1;
}

SessionResult run_session(const SessionPlan& plan) {
  SessionResult result;
  Caller caller(plan, &result);
  // The return value is not needed: result already holds the progress and any failure, and
  // finish() has to run either way.
  script(caller, plan, &result);
  caller.finish();
  return result;
}
