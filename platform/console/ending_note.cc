/*
 * Holds at most one closing line for standard error, which note_ending takes only while none is
 * held and the descriptor is not one of the four COM ports' wires, and which write_ending_note
 * later writes without asking again.
 */
#include "platform/console/ending_note.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "platform/process/write_all.h"
#include "platform/wire/wire_setting.h"

namespace {

std::optional<std::string> note;

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// Asked when the note is made: the line is still open then, whatever the
// ending does to it afterwards.
bool stderr_is_a_line() { return fd_is_a_line(STDERR_FILENO); }

// Compares device and inode, so a duplicate of the caller's socket is found whatever its number. A
// port whose setting does not parse is skipped.
bool fd_is_a_line(int fd) {
  struct stat given {};
  if (fstat(fd, &given) != 0) return true;  // nowhere to write
  for (int com = 0; com < 4; ++com) {
    WireSetting s;
    std::string error;
    if (!parse_wire_setting(com, wire_setting_text(com), &s, &error)) continue;
    std::vector<int> fds;
    if (s.kind == WireSetting::Kind::kStdio) fds = {STDIN_FILENO, STDOUT_FILENO};
    if (s.kind == WireSetting::Kind::kFd) fds = {s.fd};
    struct stat line {};
    for (int line_fd : fds) {
      if (fstat(line_fd, &line) == 0 && same_file(given, line)) return true;
    }
    if (s.kind == WireSetting::Kind::kDevice && stat(s.path.c_str(), &line) == 0 &&
        same_file(given, line)) {
      return true;
    }
  }
  return false;
}

void note_ending(const std::string& line) {
  if (note || stderr_is_a_line()) return;
  note = line;
}

void write_ending_note(const char* program) {
  if (!note) return;
  const std::string text = std::string(program) + ": " + *note + "\n";
  // Forgotten before the write, so a second call writes nothing.
  note.reset();
  write_all(STDERR_FILENO, text);
}
