/*
 * Checks record files against raw bytes: how a byte length becomes a record count, where reads,
 * rewrites and appends land, what each open mode does with a missing file, and how a walk hands
 * out blocks. Most tests lay down or inspect the bytes through TestDir and act on them through
 * RawRecordFile, so the class is not measured only by its own answers. The append test uses
 * separate processes, since its subject is several openings of one file at once.
 */
#include "common/record_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"

namespace {

TEST(RecordFile, CountsWholeRecordsAndAppendsOverAPartialOne) {
  TestDir dir;
  struct Case {
    size_t length, size;
    int32_t count;
  } cases[] = {{0, 54, 0}, {53, 54, 0}, {54, 54, 1}, {109, 54, 2}, {115, 56, 2}, {75, 25, 3}};
  for (const Case& c : cases) {
    dir.write("R.DAT", std::string(c.length, 'o'));
    RawRecordFile file("R.DAT", c.size);
    EXPECT_EQ(file.count(), c.count) << c.length << "/" << c.size;
    EXPECT_EQ(file.append(std::string(c.size, 'n')), c.count + 1);
    file.close();
    std::string bytes = dir.read("R.DAT");
    // For 115 bytes of 56-byte records the count is 2, so the append starts at byte 112, over the
    // 3 stray bytes, and the file ends at 168, not 171.
    EXPECT_EQ(bytes.size(), (c.count + 1) * c.size);
    EXPECT_EQ(bytes.substr(c.count * c.size), std::string(c.size, 'n'));
  }
}

TEST(RecordFile, ReadsAndRewritesRecordsInPlace) {
  TestDir dir;
  dir.write("R.DAT", "aaaabbbbcc");
  // The lower-case name must find the file written as R.DAT.
  RawRecordFile file("r.dat", 4);
  // Record numbers start at 1, so record 2 begins at byte (2 - 1) * 4 = 4.
  EXPECT_EQ(file.read(2), "bbbb");
  EXPECT_EQ(file.read(3), std::string("cc\0\0", 4));  // the partial tail
  file.write(1, "AAAA");
  EXPECT_THROW(file.read(0), RunError);
  EXPECT_THROW(file.write(1, "TOO LONG"), RunError);
  file.truncate_to(1);
  // Also shows that the refused eight-byte write left record 1 as it was.
  EXPECT_EQ(dir.read("R.DAT"), "AAAA");
}

TEST(RecordFile, MissingFiles) {
  TestDir dir;
  { RawRecordFile created("ZTUSERS.DAT", 25); }
  EXPECT_TRUE(dir.exists("ZTUSERS.DAT"));
  EXPECT_EQ(dir.read("ZTUSERS.DAT"), "");
  // Caught by hand, as EXPECT_THROW would check the type but not the error number.
  try {
    RawRecordFile missing("X.RES", 56, RecordOpen::kRead);
    ADD_FAILURE() << "opened a missing file";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrFileNotFound);
  }
  // The failed open must not leave an empty file behind.
  EXPECT_FALSE(dir.exists("X.RES"));
}

TEST(RecordFile, AReaderOpensAnExistingFileForReadingOnlyAndCreatesAMissingOne) {
  TestDir dir;
  { RawRecordFile created("NEW.RES", 56, RecordOpen::kReadOrCreate); }
  EXPECT_EQ(dir.read("NEW.RES"), "");
  dir.write("OLD.RES", "abcd");
  RawRecordFile old("OLD.RES", 4, RecordOpen::kReadOrCreate);
  EXPECT_EQ(old.read(1), "abcd");
  EXPECT_THROW(old.write(1, "ABCD"), RunError);  // the handle cannot write
  EXPECT_EQ(dir.read("OLD.RES"), "abcd");
}

TEST(RecordFile, ConcurrentAppendsLoseAndDoubleNone) {
  TestDir dir;
  constexpr int kProcesses = 8;
  constexpr int kEach = 200;
  constexpr size_t kSize = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    if (pid == 0) {
      int failed = 0;
      try {
        for (int i = 0; i < kEach; ++i) {
          // Each process opens the file anew per record, as the door does.
          RawRecordFile file("ZTUSERS.DAT", kSize);
          std::string record = "P" + std::to_string(p) + "-" + std::to_string(i);
          record.resize(kSize, ' ');
          file.append(record);
        }
      } catch (...) {
        // An expectation failing in a child would not reach the parent's test result, so the exit
        // status carries it.
        failed = 1;
      }
      // Ends the child here; returning would let it go on through the parent's loop and the
      // remaining tests.
      _exit(failed);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string bytes = dir.read("ZTUSERS.DAT");
  // 8 * 200 * 25 = 40,000 bytes. With the length right, 1,600 distinct records below mean that
  // none was lost or written twice.
  ASSERT_EQ(bytes.size(), kProcesses * kEach * kSize);
  std::set<std::string> records;
  for (size_t at = 0; at < bytes.size(); at += kSize) records.insert(bytes.substr(at, kSize));
  EXPECT_EQ(records.size(), static_cast<size_t>(kProcesses * kEach));
  for (int p = 0; p < kProcesses; ++p) {
    std::string last = "P" + std::to_string(p) + "-" + std::to_string(kEach - 1);
    last.resize(kSize, ' ');
    EXPECT_TRUE(records.count(last)) << last;
  }
}

TEST(RecordFile, ReadsWholeRecordsInBlocksInFileOrder) {
  TestDir dir;
  // Several blocks' worth of 7-byte records numbered in their first bytes,
  // and a partial record at the end, which is not handed out.
  std::string bytes;
  // Up to 1049999 each number has seven digits, so each fills exactly one record.
  for (int n = 0; n < 50000; ++n) bytes += std::to_string(1000000 + n);
  dir.write("R.DAT", bytes + "123");
  RawRecordFile file("R.DAT", 7);
  // The exact count, one more than the whole records present, and a few from the start. Asking for
  // 50,001 still ends at 50,000, as the three tail bytes make no record.
  for (int64_t count : {int64_t{50000}, int64_t{50001}, int64_t{3}}) {
    int expected = 0;
    // `expected` runs on across the blocks, so a gap, a repeat or a swap between two blocks shows
    // as well.
    read_record_blocks(file.file(), 7, count, [&](const char* records, size_t n) {
      for (size_t i = 0; i < n; ++i, ++expected) {
        EXPECT_EQ(std::string(records + i * 7, 7), std::to_string(1000000 + expected));
      }
      return true;
    });
    EXPECT_EQ(expected, std::min<int64_t>(count, 50000));
  }
  size_t blocks = 0;
  read_record_blocks(file.file(), 7, 50000, [&](const char*, size_t) { return ++blocks < 2; });
  EXPECT_EQ(blocks, 2u);  // stops when asked
  // A walk begun inside another's use reads into a buffer of its own: the
  // outer block (the second, so not what the inner walk reads) stays as read.
  blocks = 0;
  read_record_blocks(file.file(), 7, 50000, [&](const char* records, size_t) {
    if (++blocks < 2) return true;
    const std::string first(records, 7);
    // Were both blocks to start alike, the last comparison could not tell an overwritten buffer.
    EXPECT_NE(first, "1000000");
    for (int walk = 0; walk < 2; ++walk) {
      read_record_blocks(file.file(), 7, 50000, [&](const char* inner, size_t) {
        EXPECT_EQ(std::string(inner, 7), "1000000");
        return false;
      });
    }
    EXPECT_EQ(std::string(records, 7), first);
    return false;
  });
  EXPECT_EQ(blocks, 2u);
}

}  // namespace
