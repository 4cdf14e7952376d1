#include "platform/dos/file_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos/dos_file.h"
#include "platform/testing/test_dir.h"

namespace {

// Every file treated as shared between machines for one test.
class AsIfShared {
 public:
  AsIfShared() { set_network_file_system_for_tests(true); }
  ~AsIfShared() { set_network_file_system_for_tests(false); }
  AsIfShared(const AsIfShared&) = delete;
  AsIfShared& operator=(const AsIfShared&) = delete;
};

TEST(FileServer, ALocalDirectoryIsNotShared) {
  TestDir dir;
  dir.write("LOCAL.DAT", "x");
  const int fd = open(dir.host("LOCAL.DAT").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  bool network = true;
  EXPECT_EQ(on_network_file_system(fd, &network), 0);
  EXPECT_FALSE(network);
  {
    AsIfShared shared;
    EXPECT_EQ(on_network_file_system(fd, &network), 0);
    EXPECT_TRUE(network);
  }
  int64_t length = -1;
  EXPECT_EQ(length_on_server(fd, &length), 0);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(sync_with_server(fd), 0);  // a file open only for reading syncs too
  close(fd);
}

// The steps a shared file takes under its lock keep every byte where a
// local file has it: two handles take turns appending, each counting from
// the length the other left, and what they wrote is there after close.
TEST(FileServer, ASharedFileAppendsUnderTheLockAsALocalOneDoes) {
  TestDir dir;
  AsIfShared shared;
  DosError error;
  DosFile first = DosFile::open_or_create("SHARED.DAT", &error);
  ASSERT_EQ(error, kDosOk);
  DosFile second = DosFile::open_or_create("SHARED.DAT", &error);
  ASSERT_EQ(error, kDosOk);
  for (int round = 0; round < 3; ++round) {
    for (DosFile* file : {&first, &second}) {
      DosFileLock lock(*file);
      ASSERT_EQ(lock.error(), kDosOk);
      int64_t length = 0;
      ASSERT_EQ(file->length(&length), kDosOk);
      const char record = static_cast<char>('a' + length / 2);
      const char bytes[2] = {record, record};
      ASSERT_EQ(file->write_at(length, bytes, 2), kDosOk);
      EXPECT_EQ(lock.release(), kDosOk);
    }
  }
  EXPECT_EQ(first.close(), kDosOk);
  EXPECT_EQ(second.close(), kDosOk);
  EXPECT_EQ(dir.read("SHARED.DAT"), "aabbccddeeff");
}

}  // namespace
