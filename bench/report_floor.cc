// The floor of a report run as the sysop runs it: a program started as
// ztsysop is, that reads each file named once, start to end, in 1 MB reads,
// and then writes plainly what it is told to (open, writes of the same 1 MB
// buffer, close), as many bytes as the report wrote into each of its files:
// the least a program that writes them can do, since it builds nothing.
//
//   report_floor [--write PATH BYTES]... FILE...
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::pair<const char*, size_t>> writes;
  std::vector<const char*> reads;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--write") == 0 && i + 2 < argc) {
      writes.emplace_back(argv[i + 1], std::strtoull(argv[i + 2], nullptr, 10));
      i += 2;
    } else {
      reads.push_back(argv[i]);
    }
  }
  std::vector<char> buffer(size_t{1} << 20);
  size_t total = 0;
  for (const char* name : reads) {
    const int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    for (ssize_t got = 0; (got = read(fd, buffer.data(), buffer.size())) > 0;) {
      total += static_cast<size_t>(got);
    }
    close(fd);
  }
  for (const auto& [path, bytes] : writes) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return 1;
    for (size_t left = bytes; left > 0;) {
      const ssize_t put = write(fd, buffer.data(), std::min(left, buffer.size()));
      if (put <= 0) return 1;
      left -= static_cast<size_t>(put);
    }
    if (close(fd) != 0) return 1;
  }
  return total > 0 || reads.empty() ? 0 : 1;
}
