#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos/dos_error.h"

// A DOS file handle on a host file, named by its DOS name (see dos_path.h).
// Closed when it goes out of scope; movable, not copyable. Every descriptor is
// close-on-exec, so a shell or a child never inherits one.
//
//   DosError error;
//   DosFile file = DosFile::open("ZTMENU.DAT", DosAccess::kRead, &error);
//   check_dos(error, "ZTMENU.DAT");        // or test error yourself
//   int64_t length;
//   check_dos(file.length(&length), "ZTMENU.DAT");
//
// Failures are DOS codes: 2 no such file, 3 no such path, 5 access denied (also
// a directory opened as a file, or a read-only file opened for writing),
// 19 write-protected (a read-only file system), 39 disk full, 4 too many files.
enum class DosAccess { kRead, kWrite, kReadWrite };

class DosFile {
 public:
  DosFile() = default;
  ~DosFile();
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // DOS function 3Dh: opens an existing file.
  static DosFile open(const std::string& dos_name, DosAccess access, DosError* error);
  // DOS function 3Ch: creates the file, or empties an existing one; read-write.
  static DosFile create(const std::string& dos_name, DosError* error);
  // DOS function 5Bh: creates a new file; 80 when the name exists.
  static DosFile create_new(const std::string& dos_name, DosError* error);
  // What BASIC's OPEN for RANDOM or BINARY does: opens read-write, creating
  // an empty file when it is missing. A read-only file system gives 19.
  static DosFile open_or_create(const std::string& dos_name, DosError* error);

  bool is_open() const { return fd_ >= 0; }
  // The host's descriptor, for the host's own calls on the open file (its
  // identity, mode and owner); -1 when closed.
  int descriptor() const { return fd_; }
  const std::string& name() const { return name_; }  // the DOS name it was opened by

  // Reads up to `size` bytes from byte `position` (from 0); *got is how many
  // came (fewer at the end of the file, 0 past it).
  DosError read_at(int64_t position, void* buffer, size_t size, size_t* got) const;
  // Writes all `size` bytes at byte `position` in one write. A record is
  // written whole or not at all: when the disk is full or a file-size limit is
  // reached (39) the file is cut back to its length before the write.
  DosError write_at(int64_t position, const void* buffer, size_t size) const;
  DosError length(int64_t* length) const;
  // Cuts or extends the file to `length` bytes.
  DosError truncate(int64_t length) const;
  // Closes the handle (the destructor does it too, ignoring errors).
  DosError close();

  // Advisory exclusive lock on the whole file, between processes: held by the
  // count-then-append and rewrite operations, so that several nodes running at
  // once lose, double and tear no record. Waits for a lock held elsewhere as
  // lock_wait.h says: 33 when it stayed held for the whole limit.
  //
  // On a network file system (file_server.h) the lock also makes what is
  // read under it the server's: once the lock is held the file is synced with
  // the server, which renews the client's view of it, and the pages this
  // machine cached are dropped (as at every open); length() always asks the
  // server, and a read that the client ends short of the server's length is
  // tried again for a while; unlock() first hands what was written under the
  // lock to the server, and a write that fails there fails the unlock (39
  // disk full, 31 general failure, ...). close() does the same for what was
  // written without a lock.
  DosError lock() const;
  DosError unlock() const;

 private:
  static DosFile open_host(const std::string& dos_name, int flags, DosError* error);
  DosError flush_if_written() const;
  int fd_ = -1;
  std::string name_;
  bool shared_ = false;           // on a network file system
  mutable bool written_ = false;  // written since the last flush (shared_ only)
};

// Holds a DosFile's lock for one scope:
//   DosFileLock lock(file);  check_dos(lock.error(), name);
//   ... writes ...
//   check_dos(lock.release(), name);   // what was written is on the server
// The destructor lets go of a lock not released (an error unwinding), and
// ignores what that unlock reports.
class DosFileLock {
 public:
  explicit DosFileLock(const DosFile& file) : file_(file), error_(file.lock()) {}
  ~DosFileLock() { release(); }
  DosFileLock(const DosFileLock&) = delete;
  DosFileLock& operator=(const DosFileLock&) = delete;
  DosError error() const { return error_; }
  DosError release() {
    if (held_ && error_ == kDosOk) {
      held_ = false;
      return file_.unlock();
    }
    return kDosOk;
  }

 private:
  const DosFile& file_;
  DosError error_;
  bool held_ = true;
};

// Whether the file is there to read: it exists and opens for reading. Every
// reason it does not counts alike: no such file, no such path, no access, a
// directory.
bool dos_file_exists(const std::string& dos_name);

// DOS function 41h: deletes a file. 2 when missing, 5 for a directory or a
// read-only file, 19 on a read-only file system.
DosError dos_delete(const std::string& dos_name);

// DOS's delete of `target` followed by the rename of `old_dos_name` to it, in
// one host rename, so that another program never finds `target` missing in
// between (doors on other nodes open ZTMENU.DAT while ztsysop replaces it, and
// would make an empty one). When the delete would fail (the codes of
// dos_delete: 2, 5, 19, ...) nothing changes and *delete_failed is true; a
// failing rename leaves `target` as it was.
DosError dos_replace(const std::string& old_dos_name, const std::string& target_dos_name,
                     bool* delete_failed);

// DOS function 56h: renames or moves a file within one drive. Unlike a Linux
// rename it never replaces: 5 when the new name exists (under any case),
// 2 when the old one is missing, 17 across devices, 19 on a read-only file system.
DosError dos_rename(const std::string& old_dos_name, const std::string& new_dos_name);
