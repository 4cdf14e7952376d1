/*
 * Replaces a directory of HTML pages as a whole. WritePageSet checks the target, writes the pages
 * into a new directory beside it, and then puts that directory in place with a single rename or
 * exchange, so the path does not show a half-written set. The old set is deleted only after the
 * swap. pages_in decides what counts as a page both for the first check and for deletion.
 */
#include "sysop/page_set_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "local/command_line.h"
#include "platform/process/write_all.h"

namespace {

std::string failed(const std::string& path, const char* what) {
  // Reads errno, so it must be called before another call can change it.
  return path + ": " + what + ": " + std::strerror(errno);
}

bool is_page(const std::string& name) {
  // A bare ".html" is no page: a name must come before the ending.
  return name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0;
}

// The names in a directory of pages; a failure names what is not a page.
std::vector<std::string> pages_in(const std::string& dir) {
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) throw CommandFailure(failed(dir, "cannot read it"));
  std::vector<std::string> names;
  std::string stranger;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    const std::string path = dir + "/" + name;
    // lstat does not follow links, so a link with a page's name counts as a stranger. The walk
    // goes on to the end, and the listing is closed before the failure is thrown.
    if (!is_page(name) || lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      if (stranger.empty()) stranger = name;
      continue;
    }
    names.push_back(name);
  }
  closedir(listing);
  if (!stranger.empty()) {
    throw CommandFailure(dir + ": holds " + stranger +
                         ", which is no page of a report's set; give a directory of its own");
  }
  return names;
}

void remove_set(const std::string& dir) {
  // pages_in throws before anything is unlinked if the directory holds something else, and rmdir
  // removes only an empty directory.
  for (const std::string& name : pages_in(dir)) unlink((dir + "/" + name).c_str());
  rmdir(dir.c_str());
}

void write_page(const std::string& dir, const std::string& name, const std::string& text,
                mode_t mode) {
  const std::string path = dir + "/" + name;
  // O_EXCL makes a page name given twice a failure instead of overwriting the first page.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) throw CommandFailure(failed(path, "cannot write it"));
  const bool ok = write_all(fd, text);
  // close comes first in the condition so that the descriptor is closed after a failed write too;
  // its own result counts because a write error may show up only there.
  if (close(fd) != 0 || !ok) throw CommandFailure(failed(path, "write failed"));
}

}  // namespace

void WritePageSet(const std::string& dir,
                  const std::vector<std::pair<std::string, std::string>>& pages) {
  struct stat status {};
  const bool exists = lstat(dir.c_str(), &status) == 0;
  if (exists && !S_ISDIR(status.st_mode)) {
    throw CommandFailure(dir +
                         (S_ISLNK(status.st_mode) ? ": is a symbolic link" : ": is no directory") +
                         "; give the directory the pages go in");
  }
  if (!exists && errno != ENOENT) throw CommandFailure(failed(dir, "cannot look at it"));
  if (exists) pages_in(dir);  // refuses a directory of other things

  std::string fresh = dir;
  while (fresh.size() > 1 && fresh.back() == '/') fresh.pop_back();
  fresh += ".new-XXXXXX";
  if (mkdtemp(fresh.data()) == nullptr) throw CommandFailure(failed(dir, "cannot write beside it"));
  // What a plain mkdir and create would give (mkdtemp makes it private): the
  // web server reads the pages.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. With 022 the directory
  // gets 0755 and the pages 0644.
  umask(mask);
  try {
    if (chmod(fresh.c_str(), 0777 & ~mask) != 0)
      throw CommandFailure(failed(fresh, "cannot set its modes"));
    for (const auto& [name, text] : pages) write_page(fresh, name, text, 0666 & ~mask);
    if (!exists) {
      if (rename(fresh.c_str(), dir.c_str()) != 0)
        throw CommandFailure(failed(dir, "cannot make it"));
      return;
    }
    // A plain rename cannot replace a directory that holds files. The exchange swaps the two names
    // in one step, so the path is never missing; if it fails, the old pages stay in place.
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) != 0) {
      throw CommandFailure(failed(dir, "cannot swap the new pages in"));
    }
  } catch (const CommandFailure&) {
    // The target still has its old state here, so only the new directory is cleared away.
    remove_set(fresh);
    throw;
  }
  // `fresh` now holds the old set.
  remove_set(fresh);
}
