#include "sysop/report_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "local/command_line.h"
#include "platform/testing/test_dir.h"

namespace {

namespace fs = std::filesystem;

// What WriteReportOutput said: "" when it wrote, else the refusal's line.
std::string write_page(const std::string& path, const std::string& text) {
  try {
    WriteReportOutput(path, text);
    return "";
  } catch (const CommandFailure& refused) {
    return refused.what();
  }
}

bool is_kind(const std::string& path, mode_t kind) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

// A character device of the scratch directory, made with mknod as the
// system's own (1,3 is what /dev/null is; 1,7 /dev/full): false when this
// user may not make one.
bool make_device(const std::string& path, unsigned minor) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

// Everything written to a FIFO, read on a thread of its own while the page
// goes through it.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path)
      : thread_([this, path] {
          const int fd = open(path.c_str(), O_RDONLY);
          char buffer[256];
          for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) {
            got_.append(buffer, static_cast<size_t>(n));
          }
          if (fd >= 0) close(fd);
        }) {}
  std::string finish() {
    thread_.join();
    return got_;
  }

 private:
  std::string got_;
  std::thread thread_;
};

TEST(ReportOutput, ReplacesOnlyARegularFileOrAMissingNameAndWritesThroughStreams) {
  TestDir dir;
  dir.mkdir("www");
  const std::string www = dir.host("www");

  // A missing name and a regular file: the page replaces it whole.
  EXPECT_EQ(write_page(www + "/new.html", "page"), "");
  EXPECT_EQ(dir.read("www/new.html"), "page");
  dir.write("www/old.html", "an old page that is longer");
  EXPECT_EQ(write_page(www + "/old.html", "new"), "");
  EXPECT_EQ(dir.read("www/old.html"), "new");

  // A link: the file it leads to is replaced, and the link stays a link.
  fs::create_symlink("old.html", www + "/link.html");
  EXPECT_EQ(write_page(www + "/link.html", "through the link"), "");
  EXPECT_TRUE(is_kind(www + "/link.html", S_IFLNK));
  EXPECT_EQ(dir.read("www/old.html"), "through the link");
  // A link to nothing is refused, and makes nothing.
  fs::create_symlink("nowhere.html", www + "/dangling.html");
  EXPECT_EQ(write_page(www + "/dangling.html", "x"),
            www + "/dangling.html: a link that leads to no file: not replaced");
  EXPECT_FALSE(dir.exists("www/nowhere.html"));

  // A FIFO takes the page as a stream and stays a FIFO.
  ASSERT_EQ(mkfifo((www + "/pipe").c_str(), 0600), 0);
  FifoReader reader(www + "/pipe");
  EXPECT_EQ(write_page(www + "/pipe", "down the pipe"), "");
  EXPECT_EQ(reader.finish(), "down the pipe");
  EXPECT_TRUE(is_kind(www + "/pipe", S_IFIFO));

  // A directory is refused.
  EXPECT_EQ(write_page(www, "x"), www + ": a directory: not replaced");

  // Nothing was left beside the pages.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(www)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dangling.html", "link.html", "new.html", "old.html",
                                             "pipe"}));
}

TEST(ReportOutput, CharacterDevicesAreWrittenThroughNeverReplaced) {
  TestDir dir;
  const std::string null_device = dir.host("null");
  const std::string full_device = dir.host("full");
  if (!make_device(null_device, 3) || !make_device(full_device, 7)) {
    GTEST_SKIP() << "mknod: " << std::strerror(errno);
  }
  EXPECT_EQ(write_page(null_device, "into nothing"), "");
  EXPECT_TRUE(is_kind(null_device, S_IFCHR));
  EXPECT_EQ(write_page(full_device, "no room"),
            full_device + ": write failed: " + std::strerror(ENOSPC));
  EXPECT_TRUE(is_kind(full_device, S_IFCHR));
  // And through a link as well.
  fs::create_symlink(null_device, dir.host("link"));
  EXPECT_EQ(write_page(dir.host("link"), "into nothing"), "");
  EXPECT_TRUE(is_kind(null_device, S_IFCHR));
}

// The door's own files, by any name or link that leads to them, are never
// replaced: the door directory is the current one.
TEST(ReportOutput, TheDoorsOwnFilesAreRefusedWhateverLeadsToThem) {
  TestDir dir;
  dir.mkdir("www");
  dir.mkdir("drop");
  for (const char* name :
       {"ZTMENU.DAT", "ZTUSERS.DAT", "TRIVIA.QUE", "TRIVIA.RES", "NODE1.CFG", "drop/DOOR.SYS"}) {
    dir.write(name, std::string("kept ") + name);
  }
  fs::create_symlink(dir.host("ZTMENU.DAT"), dir.host("www/menu.html"));
  fs::create_hard_link(dir.host("ZTUSERS.DAT"), dir.host("www/users.html"));
  const struct {
    std::string path, what;
  } cases[] = {
      {"ZTMENU.DAT", "the door's ZTMENU.DAT"},
      {"ztmenu.dat", "the door's ZTMENU.DAT"},  // the door's name under any case, even missing
      {dir.host("ZTUSERS.DAT"), "the door's ZTUSERS.DAT"},
      {"trivia.que", "the door's TRIVIA.QUE"},
      {"TRIVIA.RES", "the door's TRIVIA.RES"},
      {"NEW.RES", "the door's NEW.RES"},
      {"MENU.TMP", "the door's MENU.TMP"},
      {"NODE1.CFG", "the door's configuration NODE1.CFG"},
      {"drop/DOOR.SYS", "the BBS's drop file DOOR.SYS"},
      {"www/dorinfo1.def", "the BBS's drop file DORINFO1.DEF"},
      {"www/menu.html", "the door's ZTMENU.DAT"},    // a link to it
      {"www/users.html", "the door's ZTUSERS.DAT"},  // a hard link to it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(write_page(c.path, "<html>"),
              c.path + ": " + c.what + ": a report never replaces it");
  }
  for (const char* name :
       {"ZTMENU.DAT", "ZTUSERS.DAT", "TRIVIA.QUE", "TRIVIA.RES", "NODE1.CFG", "drop/DOOR.SYS"}) {
    EXPECT_EQ(dir.read(name), std::string("kept ") + name);
  }
  for (const char* name : {"ztmenu.dat", "NEW.RES", "MENU.TMP", "www/dorinfo1.def"}) {
    EXPECT_FALSE(dir.exists(name)) << name;
  }
  EXPECT_TRUE(is_kind(dir.host("www/menu.html"), S_IFLNK));
  // A page of another name beside them is no file of the door's.
  EXPECT_EQ(write_page("results.html", "<html>"), "");
}

}  // namespace
