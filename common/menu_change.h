#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "platform/dos/dos_file.h"

// One change of ZTMENU.DAT: the menu read, changed and written back under one
// hold of the lock that every writer takes (ztsysop's screens and commands,
// several of them at once), so that changes made at the same time all land,
// one after the other, and none reads a menu another is about to replace.
//
//   MenuChange change(MenuChange::kInPlace);
//   if (change.find("TRIVIA") == 0) change.append(record);
//
// The lock is held on the file that stands at the name once it is held: a
// removal puts a new file in the old one's place while it holds the old one's
// lock, so a writer that was waiting on the old file finds it replaced, and
// opens and locks the new one. Failures to open or lock (a read-only file for
// an in-place change, a read-only disk, a lock held too long) raise their
// RunError; nothing is written then.
class MenuChange {
 public:
  enum Kind {
    kInPlace,  // appends and rewrites: the file opened for writing
    kReplace,  // removals: a new file in its place; the old one only read
  };
  explicit MenuChange(Kind kind);
  ~MenuChange();
  MenuChange(const MenuChange&) = delete;
  MenuChange& operator=(const MenuChange&) = delete;

  // The menu as it is under the lock.
  const std::vector<MenuRecord>& records() const { return records_; }
  int32_t count() const { return static_cast<int32_t>(records_.size()); }
  // The number of the selection of question file `base_name` (upper case),
  // 0 when none. `near` is looked at first (where it was when read before).
  int32_t find(const std::string& base_name, int32_t near = 0) const;

  // Writes the record as number count + 1 (over a partial last record) and
  // returns that number.
  int32_t append(const MenuRecord& record);
  // Writes record n (1 <= n <= count + 1) in place.
  void rewrite(int32_t n, const MenuRecord& record);
  // Removes record n (1 <= n <= count) as remove_menu_record says. Only for a
  // kReplace change.
  MenuRemoval remove(int32_t n);

 private:
  DosFile file_;
  bool locked_ = false;
  std::vector<MenuRecord> records_;
};
