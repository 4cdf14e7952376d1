#include "common/menu_change.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_path.h"
#include "platform/process/run_error.h"

namespace {

// However many writers replace the menu one after the other, each of them
// lets a waiting one in only once: this bounds a wait that never ends.
constexpr int kMostReplacedWhileWaiting = 10000;

// Whether the open file is the one the menu's name leads to now.
bool still_at_name(const DosFile& file) {
  std::string host;
  if (dos_resolve_path(kMenuFileName, &host) != kDosOk) return false;
  struct stat open_one, named;
  if (fstat(file.descriptor(), &open_one) != 0 || stat(host.c_str(), &named) != 0) return false;
  return open_one.st_dev == named.st_dev && open_one.st_ino == named.st_ino;
}

DosFile open_menu(MenuChange::Kind kind, DosError* error) {
  if (kind == MenuChange::kInPlace) return DosFile::open_or_create(kMenuFileName, error);
  // A removal only reads the old file, so a read-only one comes as far as the
  // delete that DOS refuses.
  DosFile file = DosFile::open(kMenuFileName, DosAccess::kRead, error);
  if (*error == kDosFileNotFound) file = DosFile::open_or_create(kMenuFileName, error);
  return file;
}

// A work file of the removal's own: whatever stands at its name (an earlier
// failure's file, a link someone planted) is taken away, never followed, and
// the file is made new and exclusively.
DosFile new_work_file() {
  std::string host;
  check_dos(dos_resolve_path(kMenuWorkFileName, &host), kMenuWorkFileName);
  if (unlink(host.c_str()) != 0 && errno != ENOENT) {
    check_dos(dos_error_from_errno(errno), kMenuWorkFileName);
  }
  DosError error = kDosOk;
  DosFile work = DosFile::create_new(kMenuWorkFileName, &error);
  check_dos(error, kMenuWorkFileName);
  return work;
}

// The new menu keeps the old one's mode and owner: a menu kept to the board's
// user stays so.
void take_mode_and_owner(const DosFile& from, const DosFile& to) {
  struct stat old_one, new_one;
  if (fstat(from.descriptor(), &old_one) != 0 || fstat(to.descriptor(), &new_one) != 0) {
    check_dos(dos_error_from_errno(errno), kMenuWorkFileName);
  }
  if ((old_one.st_uid != new_one.st_uid || old_one.st_gid != new_one.st_gid) &&
      fchown(to.descriptor(), old_one.st_uid, old_one.st_gid) != 0) {
    check_dos(dos_error_from_errno(errno), kMenuWorkFileName);
  }
  if (fchmod(to.descriptor(), old_one.st_mode & 07777) != 0) {
    check_dos(dos_error_from_errno(errno), kMenuWorkFileName);
  }
}

}  // namespace

MenuChange::MenuChange(Kind kind) {
  for (int replaced = 0;; ++replaced) {
    DosError error = kDosOk;
    file_ = open_menu(kind, &error);
    check_dos(error, kMenuFileName);
    check_dos(file_.lock(), kMenuFileName);
    locked_ = true;
    if (still_at_name(file_)) break;
    // Replaced while this one waited for its lock: the new file is the menu.
    locked_ = false;
    file_.unlock();
    file_.close();
    if (replaced >= kMostReplacedWhileWaiting) raise_dos_error(kDosLockViolation, kMenuFileName);
  }
  records_ = read_menu_records(file_);
}

MenuChange::~MenuChange() {
  if (locked_) file_.unlock();
}

int32_t MenuChange::find(const std::string& base_name, int32_t near) const {
  if (near >= 1 && near <= count() && names_selection(records_[near - 1], base_name)) return near;
  for (int32_t n = 1; n <= count(); ++n) {
    if (names_selection(records_[n - 1], base_name)) return n;
  }
  return 0;
}

int32_t MenuChange::append(const MenuRecord& record) {
  const int32_t n = count() + 1;
  rewrite(n, record);
  return n;
}

void MenuChange::rewrite(int32_t n, const MenuRecord& record) {
  if (n < 1) raise_run_error(kErrBadRecordNumber, "bad record number in " + file_.name());
  check_dos(file_.write_at(int64_t{n - 1} * int64_t{MenuRecord::kSize}, record.to_bytes().data(),
                           MenuRecord::kSize),
            kMenuFileName);
  if (n > count()) {
    records_.resize(static_cast<size_t>(n));
  }
  records_[static_cast<size_t>(n) - 1] = record;
}

MenuRemoval MenuChange::remove(int32_t n) {
  if (n < 1 || n > count()) return MenuRemoval::kGone;
  std::string bytes;
  for (int32_t from = 1; from <= count(); ++from) {
    if (from != n) bytes += records_[static_cast<size_t>(from) - 1].to_bytes();
  }
  {
    DosFile work = new_work_file();
    take_mode_and_owner(file_, work);
    if (!bytes.empty()) check_dos(work.write_at(0, bytes.data(), bytes.size()), kMenuWorkFileName);
    check_dos(work.close(), kMenuWorkFileName);
  }
  // The delete of ZTMENU.DAT and the rename of MENU.TMP happen as one step,
  // under the old file's lock: a door that opens the menu meanwhile finds the
  // old one or the new one, never none.
  bool delete_failed = false;
  const DosError error = dos_replace(kMenuWorkFileName, kMenuFileName, &delete_failed);
  if (delete_failed) return MenuRemoval::kDeleteFailed;
  if (error != kDosOk) return MenuRemoval::kRenameFailed;
  records_.erase(records_.begin() + (n - 1));
  return MenuRemoval::kRemoved;
}
