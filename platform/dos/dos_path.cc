/*
 * Maps DOS drives and names onto host directories, with one process-wide state that is worked out
 * at first use from the ZT_DRIVE_ settings and the working directory. The current drive's
 * directory is the process's own working directory, while the state remembers those of the other
 * drives. Resolving a name picks a starting directory from the drive letter and then walks the
 * components, correcting case as it goes. Changing drive or directory has to keep the working
 * directory and the remembered ones in step.
 */
#include "platform/dos/dos_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

struct DriveState {
  bool known = false;
  char current = 'C';
  char implicit = 0;                 // the letter standing for the host root, 0 when none
  // A letter without an entry is at its root. The current drive's entry may be out of date and is
  // not consulted; it is overwritten when that drive is left.
  std::map<char, std::string> dirs;  // host directories of the other drives
};

DriveState& drives() {
  static DriveState state;
  return state;
}

// Resolves symbolic links so that roots compare as text with what getcwd returns. A path that
// cannot be resolved comes back unchanged.
std::string real_path(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) == nullptr) return path;
  return buffer;
}

std::string working_dir() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

std::string setting_root(char letter) {
  std::string name = "ZT_DRIVE_";
  name += letter;
  const char* value = getenv(name.c_str());
  if (value == nullptr || *value == '\0') return "";
  return real_path(value);
}

// True when `path` is `root` or lies below it; *rest is then the part below.
bool under(const std::string& path, const std::string& root, std::string* rest) {
  // The root already ends in the separator that the test further down looks for, so "/home" would
  // fail there.
  if (root == "/") {
    *rest = path.substr(1);
    return true;
  }
  if (path == root) {
    rest->clear();
    return true;
  }
  // The separator check keeps /srv/doors from counting as below /srv/door.
  if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
      path[root.size()] == '/') {
    *rest = path.substr(root.size() + 1);
    return true;
  }
  return false;
}

DriveState& known_drives() {
  DriveState& state = drives();
  if (state.known) return state;
  state.known = true;
  std::string cwd = working_dir();
  size_t best = 0;
  bool found = false;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string root = setting_root(letter);
    std::string rest;
    if (root.empty() || !under(cwd, root, &rest)) continue;
    // The longest root wins: with C at /srv and D at /srv/door, working in /srv/door/sub makes D
    // current. Letters sharing one root leave the first of them current.
    if (!found || root.size() > best) {
      found = true;
      best = root.size();
      state.current = letter;
    }
  }
  if (!found) {
    char letter = 'C';
    while (letter < 'Z' && !setting_root(letter).empty()) ++letter;
    state.current = letter;
    state.implicit = letter;
  }
  return state;
}

// An empty result means that the drive does not exist; a setting goes before the implicit host
// root.
std::string drive_root(char letter) {
  std::string root = setting_root(letter);
  if (root.empty() && letter == known_drives().implicit) return "/";
  return root;
}

std::string join(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base.back() == '/') return base + name;
  return base + "/" + name;
}

bool is_dir(const std::string& path) {
  struct stat st;
  return stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat does not follow links, so a dangling link still counts as present under its exact name.
bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` without regard to ASCII case.
bool find_any_case(const std::string& dir, const std::string& name, std::string* found) {
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.empty() ? "." : dir.c_str()), closedir);
  if (!d) return false;
  while (dirent* e = readdir(d.get())) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      *found = e->d_name;
      return true;
    }
  }
  return false;
}

// Splits "D:rest" into its drive letter (0 when none, upper case) and rest,
// with backslashes turned into slashes.
char split_drive(const std::string& dos_name, std::string* rest) {
  std::string name = dos_name;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  char letter = 0;
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    // Clearing bit 20h makes the letter upper case: 'd' (64h) becomes 'D' (44h).
    letter = static_cast<char>(name[0] & ~0x20);
    name.erase(0, 2);
  }
  *rest = name;
  return letter;
}

}  // namespace

DosError dos_resolve_path(const std::string& dos_name, std::string* host_path) {
  std::string rest;
  char letter = split_drive(dos_name, &rest);
  DriveState& state = known_drives();
  if (letter == 0) letter = state.current;
  bool absolute = !rest.empty() && rest[0] == '/';
  std::string base;
  // A relative name on the current drive leaves base empty, so the host path stays relative to the
  // working directory.
  if (absolute || letter != state.current) {
    std::string root = drive_root(letter);
    if (root.empty()) return kDosPathNotFound;
    base = root;
    if (!absolute && letter != state.current) {
      auto it = state.dirs.find(letter);
      if (it != state.dirs.end()) base = it->second;
    }
  }
  // Components one by one; only the last may be missing.
  size_t pos = 0;
  std::string path = base;
  while (pos <= rest.size()) {
    size_t slash = rest.find('/', pos);
    if (slash == std::string::npos) slash = rest.size();
    std::string component = rest.substr(pos, slash - pos);
    pos = slash + 1;
    if (component.empty()) continue;
    // Trailing slashes do not count as a further component: in "NEW\" the name NEW is still the
    // last and may be missing.
    bool last = rest.find_first_not_of('/', slash) == std::string::npos;
    // Checked before each component is added, so DOOR.SYS\X fails at X because door.sys is a file.
    if (!is_dir(path)) return kDosPathNotFound;
    std::string candidate = join(path, component);
    std::string found;
    // The exact name goes first, so files differing only in case stay reachable; the directory is
    // read only when it is missing.
    if (!exists(candidate) && component != "." && component != ".." &&
        find_any_case(path, component, &found)) {
      candidate = join(path, found);
    } else if (!last && !exists(candidate)) {
      return kDosPathNotFound;
    }
    path = candidate;
  }
  if (path.empty()) path = ".";
  *host_path = path;
  return kDosOk;
}

int dos_current_drive() { return known_drives().current - 'A'; }

DosError dos_set_current_drive(int drive) {
  if (drive < 0 || drive > 25) return kDosInvalidDrive;
  DriveState& state = known_drives();
  char letter = static_cast<char>('A' + drive);
  if (letter == state.current) return kDosOk;
  std::string root = drive_root(letter);
  if (root.empty()) return kDosInvalidDrive;
  auto it = state.dirs.find(letter);
  std::string target = it != state.dirs.end() ? it->second : root;
  // Must be read before chdir, which replaces the directory being left.
  std::string here = working_dir();
  // A remembered directory may have been removed, so the root is tried next. The state changes
  // only after a move succeeds.
  if (chdir(target.c_str()) != 0 && chdir(root.c_str()) != 0) return kDosInvalidDrive;
  state.dirs[state.current] = here;
  state.current = letter;
  return kDosOk;
}

DosError dos_get_current_dir(int drive, std::string* path) {
  DriveState& state = known_drives();
  if (drive < 0 || drive > 26) return kDosInvalidDrive;
  // Here 0 is the current drive and letters count from 1, so 3 gives 'C'; dos_set_current_drive
  // counts from 0.
  char letter = drive == 0 ? state.current : static_cast<char>('A' + drive - 1);
  std::string root = drive_root(letter);
  if (root.empty()) return kDosInvalidDrive;
  std::string dir = root;
  if (letter == state.current) {
    dir = working_dir();
  } else if (auto it = state.dirs.find(letter); it != state.dirs.end()) {
    dir = it->second;
  }
  std::string rest;
  if (!under(dir, root, &rest)) return kDosInvalidDrive;
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  *path = rest;
  return kDosOk;
}

DosError dos_change_dir(const std::string& dos_path) {
  std::string rest;
  char letter = split_drive(dos_path, &rest);
  std::string host;
  DosError error = dos_resolve_path(dos_path, &host);
  if (error != kDosOk) return error;
  if (!is_dir(host)) return kDosPathNotFound;
  DriveState& state = known_drives();
  if (letter == 0 || letter == state.current) {
    if (chdir(host.c_str()) != 0) return kDosPathNotFound;
  } else {
    // Stored absolute, since a relative path would change meaning with the next chdir, and
    // resolved, so that under() can match it to the root.
    state.dirs[letter] = real_path(host);
  }
  return kDosOk;
}

// Goes by mode bits: 0444 is read-only for everyone, while 0464 is so only when the file belongs
// to the effective user.
bool dos_host_read_only(const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
         (st.st_uid == geteuid() && (st.st_mode & S_IWUSR) == 0);
}

void dos_reset_drives() { drives() = DriveState{}; }
