#include "platform/dos/dos_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <utility>

#include "platform/dos/dos_path.h"
#include "platform/dos/file_server.h"
#include "platform/dos/lock_wait.h"

namespace {

// A DOS error for a failed call on `host`: a missing file in a missing
// directory is path not found, as DOS tells them apart.
DosError failure(int errnum, const std::string& host) {
  DosError error = dos_error_from_errno(errnum);
  if (error == kDosFileNotFound) {
    std::string dir =
        host.substr(0, host.find_last_of('/') == std::string::npos ? 0 : host.find_last_of('/'));
    struct stat st;
    if (!dir.empty() && (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
      return kDosPathNotFound;
    }
  }
  return error;
}

}  // namespace

DosFile::~DosFile() { close(); }

DosFile::DosFile(DosFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      shared_(other.shared_),
      written_(std::exchange(other.written_, false)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    shared_ = other.shared_;
    written_ = std::exchange(other.written_, false);
  }
  return *this;
}

DosFile DosFile::open_host(const std::string& dos_name, int flags, DosError* error) {
  DosFile file;
  *error = kDosOk;
  if (dos_name.empty()) {
    *error = kDosFileNotFound;
    return file;
  }
  bool network = false;
  int fd = -1;
  std::string host;
  // A plain name opened for reading is first opened as it is: when a file of
  // exactly that name is in the current directory the resolver would give
  // the name back unchanged, after a look at the directory and the file.
  if (flags == O_RDONLY && dos_name.find_first_of("/\\:") == std::string::npos) {
    fd = open_current_file(dos_name, flags | O_CLOEXEC | O_NOCTTY, &network);
    if (fd < 0 && errno != ENOENT) {
      *error = failure(errno, dos_name);
      return file;
    }
  }
  struct stat st;
  if (fd < 0) {
    *error = dos_resolve_path(dos_name, &host);
    if (*error != kDosOk) return file;
    // Root may write a file without write permission; DOS would refuse it, and
    // must refuse before O_TRUNC empties it.
    if ((flags & O_ACCMODE) != O_RDONLY && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        dos_host_read_only(st) && !(flags & O_EXCL)) {
      *error = kDosAccessDenied;
      return file;
    }
    fd = open_current_file(host, flags | O_CLOEXEC | O_NOCTTY, &network);
    if (fd < 0) {
      *error = failure(errno, host);
      return file;
    }
  }
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    *error = kDosAccessDenied;  // DOS opens no directory as a file
    return file;
  }

  file.fd_ = fd;
  file.name_ = dos_name;
  file.shared_ = network;
  if (network) drop_cached_pages(fd);
  return file;
}

DosFile DosFile::open(const std::string& dos_name, DosAccess access, DosError* error) {
  int flags = access == DosAccess::kRead    ? O_RDONLY
              : access == DosAccess::kWrite ? O_WRONLY
                                            : O_RDWR;
  return open_host(dos_name, flags, error);
}

DosFile DosFile::create(const std::string& dos_name, DosError* error) {
  return open_host(dos_name, O_RDWR | O_CREAT | O_TRUNC, error);
}

DosFile DosFile::create_new(const std::string& dos_name, DosError* error) {
  DosFile file = open_host(dos_name, O_RDWR | O_CREAT | O_EXCL, error);
  if (*error == kDosAccessDenied) {
    std::string host;
    struct stat st;
    if (dos_resolve_path(dos_name, &host) == kDosOk && stat(host.c_str(), &st) == 0) {
      *error = kDosFileExists;
    }
  }
  return file;
}

DosFile DosFile::open_or_create(const std::string& dos_name, DosError* error) {
  return open_host(dos_name, O_RDWR | O_CREAT, error);
}

DosError DosFile::read_at(int64_t position, void* buffer, size_t size, size_t* got) const {
  *got = 0;
  if (fd_ < 0) return kDosInvalidHandle;
  char* out = static_cast<char*>(buffer);
  std::chrono::steady_clock::time_point deadline{};
  while (*got < size) {
    const int64_t at = position + static_cast<int64_t>(*got);
    ssize_t n = pread(fd_, out + *got, size - *got, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EBADF ? kDosAccessDenied : dos_error_from_errno(errno);  // write-only
    }
    if (n == 0) {
      // A network file system's client can end a read at the length it
      // remembers, short of the records another machine has added, for as
      // long as it keeps its cache (GlusterFS's about a second); the server's
      // length tells whether there is more to come.
      int64_t length = 0;
      if (!shared_ || length_on_server(fd_, &length) != 0 || length <= at) break;
      if (deadline == std::chrono::steady_clock::time_point{}) {
        deadline = std::chrono::steady_clock::now() + kClientCacheWait;
      }
      if (!wait_client_cache_slice(deadline)) break;
      continue;
    }
    *got += static_cast<size_t>(n);
  }
  return kDosOk;
}

DosError DosFile::write_at(int64_t position, const void* buffer, size_t size) const {
  if (fd_ < 0) return kDosInvalidHandle;
  struct stat st;
  if (fstat(fd_, &st) != 0) return dos_error_from_errno(errno);
  const int64_t length_before = st.st_size;
  const char* in = static_cast<const char*>(buffer);
  size_t done = 0;
  DosError error = kDosOk;
  if (shared_) written_ = true;
  while (done < size && error == kDosOk) {
    ssize_t n = pwrite(fd_, in + done, size - done, position + static_cast<int64_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno == EBADF ? kDosAccessDenied : dos_error_from_errno(errno);  // read-only
    } else if (n == 0) {
      error = kDosDiskFull;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // A full disk or a file-size limit lets the part that fits through. A torn
  // record at the end would be read as a record by the next reader, or make
  // the next append land off its boundary: the file goes back to the length
  // it had. Only a write that grew the file is cut, so an in-place write never
  // takes away what another program appended meanwhile.
  if (error != kDosOk && position + static_cast<int64_t>(done) > length_before) {
    int ignored = ftruncate(fd_, length_before);
    (void)ignored;
  }
  return error;
}

DosError DosFile::length(int64_t* length) const {
  *length = 0;
  if (fd_ < 0) return kDosInvalidHandle;
  if (shared_) {
    const int failed = length_on_server(fd_, length);
    return failed == 0 ? kDosOk : dos_error_from_errno(failed);
  }
  struct stat st;
  if (fstat(fd_, &st) != 0) return dos_error_from_errno(errno);
  *length = st.st_size;
  return kDosOk;
}

DosError DosFile::truncate(int64_t length) const {
  if (fd_ < 0) return kDosInvalidHandle;
  if (shared_) written_ = true;
  if (ftruncate(fd_, length) != 0) return dos_error_from_errno(errno);
  return kDosOk;
}

DosError DosFile::flush_if_written() const {
  if (!written_) return kDosOk;
  written_ = false;
  const int failed = sync_with_server(fd_);
  return failed == 0 ? kDosOk : dos_error_from_errno(failed);
}

DosError DosFile::close() {
  if (fd_ < 0) return kDosOk;
  const DosError flushed = flush_if_written();
  int result = ::close(std::exchange(fd_, -1));
  if (flushed != kDosOk) return flushed;
  return result == 0 ? kDosOk : dos_error_from_errno(errno);
}

DosError DosFile::lock() const {
  if (fd_ < 0) return kDosInvalidHandle;
  const DosError error = wait_for_lock(fd_);
  // What the client knows of the file may be from before another machine's
  // last write; the sync renews it (and hands the server anything this
  // program wrote before the lock).
  if (error == kDosOk && shared_) {
    written_ = false;
    if (const int failed = sync_with_server(fd_); failed != 0) {
      flock(fd_, LOCK_UN);
      return dos_error_from_errno(failed);
    }
    drop_cached_pages(fd_);
  }
  return error;
}

DosError DosFile::unlock() const {
  if (fd_ < 0) return kDosInvalidHandle;
  const DosError flushed = flush_if_written();
  const DosError unlocked = flock(fd_, LOCK_UN) == 0 ? kDosOk : dos_error_from_errno(errno);
  return flushed != kDosOk ? flushed : unlocked;
}

namespace {

// The host path of a file DOS would let a program delete, or why not.
DosError deletable(const std::string& dos_name, std::string* host) {
  if (dos_name.empty()) return kDosFileNotFound;
  DosError error = dos_resolve_path(dos_name, host);
  if (error != kDosOk) return error;
  struct stat st;
  if (lstat(host->c_str(), &st) != 0) return failure(errno, *host);
  if (S_ISDIR(st.st_mode)) return kDosAccessDenied;
  // DOS keeps a read-only file; Linux would unlink it when the directory is writable.
  if (S_ISREG(st.st_mode)) {
    if (access(host->c_str(), W_OK) != 0 && errno == EROFS) return kDosWriteProtected;
    if (dos_host_read_only(st)) return kDosAccessDenied;
  }
  return kDosOk;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool other_case_exists(const std::string& host) {
  const std::filesystem::path path(host);
  const std::string name = path.filename().string();
  std::error_code error;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string other = entry.path().filename().string();
    if (other != name && same_ignoring_case(other, name)) return true;
  }
  return false;
}

}  // namespace

bool dos_file_exists(const std::string& dos_name) {
  DosError error = kDosOk;
  const DosFile file = DosFile::open(dos_name, DosAccess::kRead, &error);
  return error == kDosOk;
}

DosError dos_delete(const std::string& dos_name) {
  std::string host;
  DosError error = deletable(dos_name, &host);
  if (error != kDosOk) return error;
  if (unlink(host.c_str()) != 0) return failure(errno, host);
  return kDosOk;
}

DosError dos_replace(const std::string& old_dos_name, const std::string& target_dos_name,
                     bool* delete_failed) {
  std::string target_host, old_host;
  DosError error = deletable(target_dos_name, &target_host);
  *delete_failed = error != kDosOk;
  if (error != kDosOk) return error;
  if (old_dos_name.empty()) return kDosFileNotFound;
  error = dos_resolve_path(old_dos_name, &old_host);
  if (error != kDosOk) return error;
  struct stat st;
  if (lstat(old_host.c_str(), &st) != 0) return failure(errno, old_host);
  // DOS's rename would find another file of the target's name under another
  // case in the way once the target was gone.
  if (other_case_exists(target_host)) return kDosAccessDenied;
  if (rename(old_host.c_str(), target_host.c_str()) != 0) return failure(errno, target_host);
  return kDosOk;
}

DosError dos_rename(const std::string& old_dos_name, const std::string& new_dos_name) {
  if (old_dos_name.empty() || new_dos_name.empty()) return kDosFileNotFound;
  std::string old_host, new_host;
  DosError error = dos_resolve_path(old_dos_name, &old_host);
  if (error != kDosOk) return error;
  error = dos_resolve_path(new_dos_name, &new_host);
  if (error != kDosOk) return error;
  struct stat st;
  if (lstat(old_host.c_str(), &st) != 0) return failure(errno, old_host);
  // The resolver found the new name under any case; it must not exist at all.
  if (lstat(new_host.c_str(), &st) == 0) return kDosAccessDenied;
  if (renameat2(AT_FDCWD, old_host.c_str(), AT_FDCWD, new_host.c_str(), RENAME_NOREPLACE) == 0) {
    return kDosOk;
  }
  if (errno == EINVAL) {
    // A file system without no-replace renames: the check above has to do.
    if (rename(old_host.c_str(), new_host.c_str()) == 0) return kDosOk;
  }
  return failure(errno, new_host);
}
