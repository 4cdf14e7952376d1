#include "sysop/report_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "common/upper_case.h"
#include "local/command_line.h"
#include "platform/process/write_all.h"

namespace {

std::string failed(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// What a file of this name is to the door: "the door's ZTMENU.DAT", or ""
// for none of its files. `in_door_directory`: the file lies in the door's
// directory, where the door looks for its own files (under any case).
std::string door_file(const std::string& name, bool in_door_directory) {
  const std::string upper = upper_case(name);
  for (const char* drop : {"DOOR.SYS", "DOOR32.SYS", "CHAIN.TXT", "SFDOORS.DAT"}) {
    if (upper == drop) return "the BBS's drop file " + upper;
  }
  if (upper.starts_with("DORINFO") && upper.ends_with(".DEF")) {
    return "the BBS's drop file " + upper;
  }
  if (!in_door_directory) return "";
  if (upper == "ZTMENU.DAT" || upper == "ZTUSERS.DAT" || upper == "MENU.TMP" ||
      upper.ends_with(".QUE") || upper.ends_with(".RES")) {
    return "the door's " + upper;
  }
  if (upper.ends_with(".CFG")) return "the door's configuration " + upper;
  return "";
}

std::string real_path(const std::string& path) {
  struct Freer {
    void operator()(char* text) const { std::free(text); }
  };
  const std::unique_ptr<char, Freer> real(realpath(path.c_str(), nullptr));
  return real ? std::string(real.get()) : "";
}

std::string directory_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The door's file that the existing `st` is, under another name or through
// a hard link: looked for by identity among the door directory's files.
std::string door_file_by_identity(const struct stat& st, const std::string& door_directory) {
  struct Closer {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  const std::unique_ptr<DIR, Closer> dir(opendir(door_directory.c_str()));
  if (!dir) return "";
  while (const dirent* entry = readdir(dir.get())) {
    std::string what = door_file(entry->d_name, true);
    struct stat other;
    if (!what.empty() && stat((door_directory + "/" + entry->d_name).c_str(), &other) == 0 &&
        other.st_dev == st.st_dev && other.st_ino == st.st_ino) {
      return what;
    }
  }
  return "";
}

void refuse_door_file(const std::string& path, const std::string& target,
                      const std::optional<struct stat>& st) {
  const std::string door_directory = real_path(".");
  const std::string directory = real_path(directory_of(target));
  std::string what = door_file(base_of(target), !directory.empty() && directory == door_directory);
  if (what.empty() && st && !door_directory.empty())
    what = door_file_by_identity(*st, door_directory);
  if (!what.empty()) throw CommandFailure(path + ": " + what + ": a report never replaces it");
}

// The page beside `target` first, then renamed over it: readers see the old
// page or the new one, never a part, and a failure leaves it as it was. A
// missing name is made only while it is still missing.
void write_replacing(const std::string& path, const std::string& target, bool missing,
                     const std::string& text) {
  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw CommandFailure(failed(path, "cannot write beside it"));
  // What a plain create would give (mkstemp makes it private): a published
  // page is read by the web server.
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, text);
  const std::string error = ok ? "" : failed(path, "write failed");
  if (close(fd) != 0 && ok) ok = false;
  if (!ok) {
    unlink(temporary.c_str());
    throw CommandFailure(error.empty() ? failed(path, "write failed") : error);
  }
  int renamed = -1;
  if (missing) {
    renamed = renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL) renamed = rename(temporary.c_str(), target.c_str());
  } else {
    renamed = rename(temporary.c_str(), target.c_str());
  }
  if (renamed != 0) {
    const std::string renaming = failed(path, "cannot replace it");
    unlink(temporary.c_str());
    throw CommandFailure(renaming);
  }
}

// A FIFO or a character device takes the page as a stream.
void write_through(const std::string& path, const std::string& target, const std::string& text) {
  const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw CommandFailure(failed(path, "cannot write it"));
  bool ok = write_all(fd, text);
  const std::string error = ok ? "" : failed(path, "write failed");
  if (close(fd) != 0 && ok) ok = false;
  if (!ok) throw CommandFailure(error.empty() ? failed(path, "write failed") : error);
}

}  // namespace

void WriteReportOutput(const std::string& path, const std::string& text) {
  struct stat st;
  std::string target = path;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) throw CommandFailure(failed(path, "cannot write beside it"));
    refuse_door_file(path, target, std::nullopt);
    write_replacing(path, target, true, text);
    return;
  }
  if (S_ISLNK(st.st_mode)) {
    // The file it leads to is the one replaced; the link stays.
    target = real_path(path);
    if (target.empty() || stat(target.c_str(), &st) != 0) {
      throw CommandFailure(path + ": a link that leads to no file: not replaced");
    }
  }
  if (S_ISREG(st.st_mode)) {
    refuse_door_file(path, target, st);
    write_replacing(path, target, false, text);
  } else if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
    write_through(path, target, text);
  } else if (S_ISDIR(st.st_mode)) {
    throw CommandFailure(path + ": a directory: not replaced");
  } else {
    throw CommandFailure(
        path + ": neither a regular file, a FIFO nor a character device: " + "not replaced");
  }
}

void SendReport(const std::optional<std::string>& output, const std::string& text) {
  if (output) {
    WriteReportOutput(*output, text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}
