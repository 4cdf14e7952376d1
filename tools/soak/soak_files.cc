/*
 * Reads a shared file back as its server holds it, then counts the faults in its fixed-size
 * records against what the sessions planned and saw. The caller file gives each name its number by
 * position, and the response check follows that number back to the name and on to the plan. Both
 * checks should therefore get the same caller file bytes, read once the doors are done. A missing
 * record counts as lost only when the session's result says it was written.
 */
#include "soak_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "common/fixed_field.h"
#include "platform/dos/file_server.h"

namespace {

constexpr size_t kUserSize = 25;
constexpr size_t kResponseSize = 56;

// The name must fit in 25 characters, since the padding length is an unsigned subtraction. "SOAK
// CALLER 0001" has 16 and gets 9 blanks.
std::string padded_name(const std::string& name) {
  return name + std::string(kUserSize - name.size(), ' ');
}

// The caller file's names by caller number (from 1).
std::vector<std::string> caller_numbers(const std::string& caller_file) {
  // Number n is at index n - 1. A partial record at the end is left out here and counted by
  // `check_caller_file`.
  std::vector<std::string> names;
  for (size_t at = 0; at + kUserSize <= caller_file.size(); at += kUserSize) {
    names.push_back(caller_file.substr(at, kUserSize));
  }
  return names;
}

}  // namespace

std::string read_fresh(const std::string& path) {
  bool network = false;
  const int fd = open_current_file(path, O_RDONLY | O_CLOEXEC, &network);
  if (fd < 0) return "";
  int64_t length = 0;
  std::string bytes;
  // The order matters: the length is asked for after the sync, and the cached pages are dropped
  // before the first read. If either call fails, the result is empty, as for a missing file.
  if (sync_with_server(fd) == 0 && length_on_server(fd, &length) == 0) {
    drop_cached_pages(fd);
    bytes.resize(static_cast<size_t>(length));
    size_t got = 0;
    // The client may end a read at a length it remembers for a while.
    const auto deadline = std::chrono::steady_clock::now() + kClientCacheWait;
    while (got < bytes.size()) {
      const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      // A read of 0 bytes short of the server's length is tried again from the same place until
      // the deadline. An error or a passed deadline ends the loop, and the bytes so far are
      // returned.
      if (n < 0 || (n == 0 && std::chrono::steady_clock::now() >= deadline)) break;
      if (n == 0) std::this_thread::sleep_for(kClientCacheSlice);
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  close(fd);
  return bytes;
}

FileCounts check_caller_file(const std::string& bytes, const std::vector<SoakCaller>& callers) {
  FileCounts counts;
  counts.torn += bytes.size() % kUserSize != 0 ? 1 : 0;
  std::map<std::string, int> seen;
  for (const std::string& name : caller_numbers(bytes)) {
    ++counts.records;
    ++seen[name];
  }
  int known = 0;
  for (const SoakCaller& caller : callers) {
    const auto found = seen.find(padded_name(caller.name));
    const int times = found == seen.end() ? 0 : found->second;
    known += times;
    if (times == 0 && caller.result->user_written) ++counts.lost;
    if (times > 1) counts.doubled += times - 1;
  }
  // `known` includes repeats, so a doubled name is not also counted as torn. With ANN, BOB, BOB
  // and a stranger, 4 records less 3 known leaves 1. This needs every caller's name to be
  // different.
  counts.torn += counts.records - known;  // a record that is nobody's name
  return counts;
}

FileCounts check_response_file(const std::string& bytes, const std::string& caller_file,
                               const std::vector<SoakCaller>& callers, Taken which) {
  FileCounts counts;
  counts.torn += bytes.size() % kResponseSize != 0 ? 1 : 0;
  const std::vector<std::string> numbers = caller_numbers(caller_file);
  std::map<std::string, const SoakCaller*> by_name;
  for (const SoakCaller& caller : callers) by_name[padded_name(caller.name)] = &caller;

  std::map<const SoakCaller*, int> seen;
  for (size_t at = 0; at + kResponseSize <= bytes.size(); at += kResponseSize) {
    ++counts.records;
    const int number = get_int16(bytes.data() + at);
    // The name is looked up with `count` first, because `[]` on a missing name would add a null
    // owner. Such a record belongs to nobody, so it is torn and takes no part in the later counts.
    if (number < 1 || static_cast<size_t>(number) > numbers.size() ||
        by_name.count(numbers[static_cast<size_t>(number) - 1]) == 0) {
      ++counts.torn;
      continue;
    }
    const SoakCaller* owner = by_name[numbers[static_cast<size_t>(number) - 1]];
    ++seen[owner];
    const std::string& planned =
        which == Taken::kQuiz ? owner->plan->quiz_answers : owner->plan->poll_answers;
    FixedField<50> answers;
    answers.load(bytes.data() + at + 2);
    // The record still counts as seen for its owner, so wrong answers are not reported as a lost
    // response too.
    if (answers.trimmed() != planned) ++counts.wrong_owner;
  }
  for (const SoakCaller& caller : callers) {
    const int times = seen.count(&caller) != 0 ? seen[&caller] : 0;
    const bool written =
        which == Taken::kQuiz ? caller.result->quiz_written : caller.result->poll_written;
    if (times == 0 && written) ++counts.lost;
    if (times > 1) counts.doubled += times - 1;
  }
  return counts;
}
