/*
 * Types a caller's keys only once the door is seen to listen. Each send() notes the mark of the
 * screen dump, and the next wait accepts only a dump with another mark and the expected text.
 * answer() and reply() first read the line, then wait, then send, which sets the mark for the
 * prompt after.
 */
#include "tests/answer_prompt.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>

namespace {

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

ScreenMark QuizCaller::mark() const {
  struct stat info {};
  // With no dump yet the mark is all zero, the same as a fresh sent_at_, so the first dump counts
  // as new.
  if (stat(dir_.file_path(".screen").c_str(), &info) != 0) return {};
  return {static_cast<unsigned long long>(info.st_ino),
          static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

void QuizCaller::send(const std::string& bytes) {
  // Noted before the bytes go out: the door could answer at once, and a mark taken afterwards
  // would make its new dump look old.
  sent_at_ = mark();
  door_.send(bytes);
}

bool QuizCaller::wait_for_screen(const std::function<bool(const std::string&)>& shows) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!(mark() == sent_at_) && shows(door_.screen_text())) return true;
    // The dump is a file with no descriptor to block on: a short poll on nothing.
    poll(nullptr, 0, 5);
  }
  return false;
}

void QuizCaller::answer(int k, const std::string& key, int prompts) {
  // Reading the line also keeps it flowing: a door whose output is not read
  // stops at its next byte.
  door_.expect("] : ");
  // The " Of" ends the number, so question 1 does not match "Question #10 Of".
  const std::string header = "Question #" + std::to_string(k) + " Of";
  if (!wait_for_screen([&](const std::string& screen) {
        return screen.find(header) != std::string::npos &&
               count_of(screen, "Your Answer [") == static_cast<size_t>(prompts);
      })) {
    ADD_FAILURE() << "question " << k << " never listened; the screen:\n" << door_.screen_text();
    return;
  }
  if (!key.empty()) send(key);
}

void QuizCaller::reply(const std::string& line_text, const std::string& screen_text,
                       const std::string& key) {
  door_.expect(line_text);
  if (!wait_for_screen([&](const std::string& screen) {
        return screen.find(screen_text) != std::string::npos;
      })) {
    ADD_FAILURE() << "\"" << screen_text << "\" never listened; the screen:\n"
                  << door_.screen_text();
    return;
  }
  send(key);
}
