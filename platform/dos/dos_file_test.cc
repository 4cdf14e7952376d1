/*
 * Drives the DOS file calls on real host files and compares the returned DOS code as well as what
 * is left on disk. The file tests set up a directory, call the code with DOS names and read the
 * result back by host name, so that a duplicate under another case or a half-done change shows.
 * Conditions that would outlast a test, or that need a second process, go into a forked child
 * whose exit status carries the result. Cases that need a mount are skipped when it cannot be
 * made. The last test follows DOS codes and errno values into BASIC run-time errors.
 */
#include "platform/dos/dos_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/process/host_signals.h"
#include "platform/process/run_error.h"
#include "platform/testing/read_only_mount.h"
#include "platform/testing/test_dir.h"
#include "platform/testing/tmpfs_mount.h"

namespace {

TEST(DosFile, WritesReadsAndMeasuresByBytePosition) {
  TestDir dir;
  DosError error;
  DosFile file = DosFile::create("DATA.BIN", &error);
  ASSERT_EQ(error, kDosOk);
  ASSERT_EQ(file.write_at(0, "abcdef", 6), kDosOk);
  ASSERT_EQ(file.write_at(10, "XY", 2), kDosOk);  // past the end: the gap is zeros
  int64_t length;
  ASSERT_EQ(file.length(&length), kDosOk);
  EXPECT_EQ(length, 12);
  char buffer[8];
  size_t got;
  ASSERT_EQ(file.read_at(9, buffer, 8, &got), kDosOk);
  // From byte 9 of a 12-byte file, 3 of the 8 bytes asked for arrive: the last byte of the gap,
  // then X and Y. The expected string needs its explicit length because the literal begins with a
  // NUL, which would otherwise end it at once.
  EXPECT_EQ(std::string(buffer, got), std::string("\0XY", 3));
  ASSERT_EQ(file.read_at(12, buffer, 8, &got), kDosOk);
  EXPECT_EQ(got, 0u);
  ASSERT_EQ(file.truncate(3), kDosOk);
  ASSERT_EQ(file.close(), kDosOk);
  EXPECT_EQ(dir.read("DATA.BIN"), "abc");
  // A closed handle must answer with its own code and not reach a descriptor number that the host
  // may have given to another file since.
  EXPECT_EQ(file.read_at(0, buffer, 1, &got), kDosInvalidHandle);

  // Found again under another case; create empties it.
  DosFile again = DosFile::open("data.bin", DosAccess::kRead, &error);
  ASSERT_EQ(error, kDosOk);
  EXPECT_EQ(again.write_at(0, "z", 1), kDosAccessDenied);
  DosFile emptied = DosFile::create("Data.Bin", &error);
  ASSERT_EQ(error, kDosOk);
  EXPECT_EQ(dir.read("DATA.BIN"), "");
  // On a case-sensitive host, a create that took the name literally would leave a second file
  // beside DATA.BIN.
  EXPECT_FALSE(dir.exists("Data.Bin"));
}

TEST(DosFile, OpenFailuresCarryDosCodes) {
  TestDir dir;
  dir.write("RO.DAT", "keep");
  // No write bit remains. The kernel would still let root write such a file, so the refusals
  // expected below hold under root only if the DOS layer looks at the mode itself.
  std::filesystem::permissions(
      dir.host("RO.DAT"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  dir.mkdir("SUBDIR");
  dir.write("HERE.DAT", "x");
  struct Case {
    const char* name;
    int how;  // 0 open read, 1 open write, 2 create, 3 create new, 4 open or create
    DosError error;
  } cases[] = {
      {"MISSING.DAT", 0, kDosFileNotFound},
      {"NODIR\\MISSING.DAT", 0, kDosPathNotFound},
      {"NODIR\\NEW.DAT", 2, kDosPathNotFound},
      {"", 0, kDosFileNotFound},
      {"SUBDIR", 0, kDosAccessDenied},  // a directory is no file
      {"SUBDIR", 4, kDosAccessDenied},
      {"RO.DAT", 0, kDosOk},
      {"RO.DAT", 1, kDosAccessDenied},  // even for root
      {"RO.DAT", 2, kDosAccessDenied},
      {"RO.DAT", 4, kDosAccessDenied},
      {"HERE.DAT", 3, kDosFileExists},
      {"here.dat", 3, kDosFileExists},
      {"NEW.DAT", 3, kDosOk},
      {"NEW2.DAT", 4, kDosOk},
  };
  // The rows run in order in one directory, so a name that a row expects to create must not have
  // been made by an earlier one. The handle belongs to one pass and closes at its end.
  for (const Case& c : cases) {
    DosError error = kDosOk;
    DosFile file;
    switch (c.how) {
      case 0: file = DosFile::open(c.name, DosAccess::kRead, &error); break;
      case 1: file = DosFile::open(c.name, DosAccess::kWrite, &error); break;
      case 2: file = DosFile::create(c.name, &error); break;
      case 3: file = DosFile::create_new(c.name, &error); break;
      default: file = DosFile::open_or_create(c.name, &error); break;
    }
    EXPECT_EQ(error, c.error) << c.name << " " << c.how;
    EXPECT_EQ(file.is_open(), c.error == kDosOk) << c.name;
  }
  // A create that emptied the file before noticing its mode would return the right code and still
  // lose this content.
  EXPECT_EQ(dir.read("RO.DAT"), "keep");
  EXPECT_TRUE(dir.exists("NEW2.DAT"));
}

TEST(DosFile, OnlyAReadableFileExists) {
  TestDir dir;
  dir.write("door.sys", "x");
  dir.mkdir("NODE1");
  EXPECT_TRUE(dos_file_exists("DOOR.SYS"));  // found under any case
  EXPECT_TRUE(dos_file_exists(".\\door.sys"));
  EXPECT_FALSE(dos_file_exists("CHAIN.TXT"));
  EXPECT_FALSE(dos_file_exists("NODE1"));  // a directory
  EXPECT_FALSE(dos_file_exists("NOPE\\DOOR.SYS"));
}

TEST(DosFile, DeleteAndRenameKeepDosRules) {
  TestDir dir;
  dir.write("A.DAT", "a");
  dir.write("b.dat", "b");
  dir.write("RO.DAT", "r");
  std::filesystem::permissions(dir.host("RO.DAT"), std::filesystem::perms::owner_read);
  dir.mkdir("SUB");
  EXPECT_EQ(dos_rename("A.DAT", "B.DAT"), kDosAccessDenied);  // exists as b.dat
  EXPECT_EQ(dos_rename("A.DAT", "RO.DAT"), kDosAccessDenied);
  EXPECT_EQ(dos_rename("MISSING.DAT", "C.DAT"), kDosFileNotFound);
  EXPECT_EQ(dos_rename("A.DAT", "NODIR\\C.DAT"), kDosPathNotFound);
  EXPECT_EQ(dos_rename("", "C.DAT"), kDosFileNotFound);
  // A plain host rename would have replaced the target, so the content is checked as well as the
  // code.
  EXPECT_EQ(dir.read("b.dat"), "b");
  EXPECT_EQ(dos_rename("a.dat", "SUB\\C.DAT"), kDosOk);  // moves within the drive
  EXPECT_EQ(dir.read("SUB/C.DAT"), "a");

  EXPECT_EQ(dos_delete("MISSING.DAT"), kDosFileNotFound);
  EXPECT_EQ(dos_delete("NODIR\\X.DAT"), kDosPathNotFound);
  EXPECT_EQ(dos_delete("SUB"), kDosAccessDenied);
  EXPECT_EQ(dos_delete("RO.DAT"), kDosAccessDenied);
  EXPECT_EQ(dos_delete("B.DAT"), kDosOk);
  EXPECT_FALSE(dir.exists("b.dat"));
}

TEST(DosFile, ReplaceDeletesAndRenamesInOneStep) {
  TestDir dir;
  dir.write("menu.dat", "old");
  dir.write("NEW.TMP", "new");
  dir.write("RO.DAT", "r");
  std::filesystem::permissions(dir.host("RO.DAT"), std::filesystem::perms::owner_read);
  bool delete_failed = false;
  EXPECT_EQ(dos_replace("NEW.TMP", "RO.DAT", &delete_failed), kDosAccessDenied);
  EXPECT_TRUE(delete_failed);
  EXPECT_EQ(dos_replace("NEW.TMP", "GONE.DAT", &delete_failed), kDosFileNotFound);
  EXPECT_TRUE(delete_failed);
  // Code 2 comes back here as it did for GONE.DAT, but now the source is what is missing; the flag
  // alone tells the two apart. It is still true from the previous call, so this also checks that
  // it gets reset.
  EXPECT_EQ(dos_replace("MISSING.TMP", "MENU.DAT", &delete_failed), kDosFileNotFound);
  EXPECT_FALSE(delete_failed);
  EXPECT_EQ(dir.read("menu.dat"), "old");
  EXPECT_EQ(dos_replace("NEW.TMP", "MENU.DAT", &delete_failed), kDosOk);
  EXPECT_FALSE(delete_failed);
  EXPECT_EQ(dir.read("menu.dat"), "new");  // under the name it had
  EXPECT_FALSE(dir.exists("NEW.TMP"));
  EXPECT_EQ(dir.read("RO.DAT"), "r");
  // Another file of the name under another case stays in the rename's way.
  dir.write("NEW.TMP", "newer");
  dir.write("Menu.Dat", "twin");
  // The delete half could succeed on menu.dat, but Menu.Dat would still hold the name, so the
  // refusal counts as the rename's and the flag stays false.
  EXPECT_EQ(dos_replace("NEW.TMP", "MENU.DAT", &delete_failed), kDosAccessDenied);
  EXPECT_FALSE(delete_failed);
  EXPECT_EQ(dir.read("menu.dat"), "new");
}

TEST(DosFile, ReadOnlyFileSystemIsWriteProtected) {
  TestDir dir;
  ReadOnlyMount ro(dir.host("RO"), [&] { dir.write("RO/MENU.DAT", "menu"); });
  if (!ro.ok()) GTEST_SKIP() << ro.reason();
  DosError error;
  DosFile::create("RO\\NEW.DAT", &error);
  EXPECT_EQ(error, kDosWriteProtected);
  // The file exists and could be read, yet the call must fail with 19 and not fall back to a
  // read-only handle.
  DosFile::open_or_create("RO\\MENU.DAT", &error);
  EXPECT_EQ(error, kDosWriteProtected);
  DosFile::open("RO\\MENU.DAT", DosAccess::kReadWrite, &error);
  EXPECT_EQ(error, kDosWriteProtected);
  EXPECT_EQ(dos_delete("RO\\MENU.DAT"), kDosWriteProtected);
  EXPECT_EQ(dos_rename("RO\\MENU.DAT", "RO\\X.DAT"), kDosWriteProtected);
  DosFile reader = DosFile::open("RO\\MENU.DAT", DosAccess::kRead, &error);
  EXPECT_EQ(error, kDosOk);
}

// A record that meets a full disk or a file-size limit is written whole or
// not at all: the file keeps its length, and the error is 39. Cases: a
// file-size limit (in a child, where the limit and the ignored SIGXFSZ stay),
// and a real full disk (a 4 KiB tmpfs, as root).
TEST(DosFile, WriteThatDoesNotFitLeavesNoPartOfIt) {
  TestDir dir;
  // 4070 + 56 crosses the 4 KiB page where the small disk ends.
  const std::string filler(4070, 'x');
  const std::string record(56, 'r');
  // Writes `filler`, then the record after it and in place; the outcome as
  // bits: 1 the append failed with 39, 2 the length stayed, 4 an in-place
  // write still works, 8 reading it back shows no trace of the record.
  auto write_beyond = [&](const std::string& name) {
    DosError error;
    DosFile file = DosFile::create(name, &error);
    // A failed setup returns 0, which cannot be mistaken for the full result of 15.
    if (error != kDosOk || file.write_at(0, filler.data(), filler.size()) != kDosOk) return 0;
    int outcome = 0;
    if (file.write_at(4070, record.data(), record.size()) == kDosDiskFull) outcome |= 1;
    int64_t length = 0;
    if (file.length(&length) == kDosOk && length == 4070) outcome |= 2;
    // Bytes 100 to 155 lie inside the file, so this write needs no new space and must work even
    // after the failed append.
    if (file.write_at(100, record.data(), record.size()) == kDosOk) outcome |= 4;
    std::string back(100, '\0');
    size_t got = 0;
    // From 4020 to the end at 4070 there are 50 bytes. A leftover of 30 bytes from the append
    // would make the count 80.
    if (file.read_at(4020, back.data(), back.size(), &got) == kDosOk && got == 50) outcome |= 8;
    return outcome;
  };

  pid_t pid = fork();
  if (pid == 0) {
    // Going past the limit raises SIGXFSZ, whose default action kills the process before the write
    // can return an error.
    ignore_file_size_signal();
    rlimit limit{4100, 4100};
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit skips the destructors and exit handlers inherited from the test process, so the child
    // does not clean up what the parent still uses. The outcome, at most 15, fits in an exit
    // status.
    _exit(write_beyond("LIMITED.DAT"));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 15) << "file-size limit";

  // This comes after the limit case, so a skip here does not lose that check.
  TmpfsMount disk(dir.host("SMALL"), "size=4k");
  if (!disk.ok()) GTEST_SKIP() << "full disk case " << disk.reason();
  EXPECT_EQ(write_beyond("SMALL\\FULL.DAT"), 15) << "full disk";
}

TEST(DosFile, DescriptorsAreCloseOnExec) {
  TestDir dir;
  DosError error;
  DosFile file = DosFile::create("X.DAT", &error);
  ASSERT_EQ(error, kDosOk);
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    auto target = std::filesystem::read_symlink(entry.path(), ec);
    // Other descriptors are passed over, among them the one the iterator itself has open on this
    // directory, which may be gone by the time its link is read.
    if (ec || target.string() != dir.host("X.DAT")) continue;
    int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    ++found;
  }
  // Without this count the test would pass even if no link had matched.
  EXPECT_EQ(found, 1);
}

TEST(DosFile, LockExcludesOtherProcesses) {
  TestDir dir;
  DosError error;
  DosFile file = DosFile::open_or_create("LOCK.DAT", &error);
  ASSERT_EQ(error, kDosOk);
  auto other_can_lock = [&] {
    pid_t pid = fork();
    if (pid == 0) {
      // An flock belongs to the open file description, and the descriptor inherited through fork
      // shares the parent's. The child must open the file anew to compete for the lock. LOCK_NB
      // makes it fail at once where it would otherwise wait for the parent, which is itself
      // waiting for the child.
      int fd = open(dir.host("LOCK.DAT").c_str(), O_RDWR);
      _exit(flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  {
    DosFileLock lock(file);
    ASSERT_EQ(lock.error(), kDosOk);
    EXPECT_FALSE(other_can_lock());
  }
  EXPECT_TRUE(other_can_lock());
}

TEST(DosError, UnexpectedErrorsBecomeBasicRunErrors) {
  // The mapping is not one to one: write-protected and sharing violation both become 70, so the
  // DOS code cannot be recovered from the BASIC number.
  struct Case {
    DosError dos;
    int basic;
    // clang-format off
  } cases[] = {
      {kDosFileNotFound, 53},  {kDosPathNotFound, 76},     {kDosTooManyOpenFiles, 67},
      {kDosAccessDenied, 75},  {kDosInvalidHandle, 52},    {kDosWriteProtected, 70},
      {kDosDriveNotReady, 71}, {kDosGeneralFailure, 57},   {kDosSharingViolation, 70},
      {kDosDiskFull, 61},      {kDosFileExists, 58},       {kDosNotSameDevice, 74},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(basic_error_number(c.dos), c.basic) << c.dos;
    try {
      check_dos(c.dos, "X.DAT");
      ADD_FAILURE() << "no run-time error for " << c.dos;
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), c.basic);
    }
  }
  try {
    // The same DOS code as in the table's first row, but with an empty name, must arrive as a bad
    // file name.
    raise_dos_error(kDosFileNotFound, "");
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrBadFileName);
  }
  EXPECT_NO_THROW(check_dos(kDosOk, "X.DAT"));
  EXPECT_EQ(dos_error_from_errno(ENOSPC), kDosDiskFull);
  EXPECT_EQ(dos_error_from_errno(EROFS), kDosWriteProtected);
  EXPECT_EQ(dos_error_from_errno(EIO), kDosGeneralFailure);
}

}  // namespace
