/*
 * Drives a terminal program through the tmux command line: every method builds one command on the
 * prefix in tmux_ and hands it to run_command. Nothing of the screen is kept between calls;
 * shows() captures it afresh until the text turns up.
 */
#include "tests/tmux_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <stdio.h>

#include <cstdlib>
#include <sstream>

std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  // A failed popen looks the same to the caller as a command that printed nothing.
  if (pipe == nullptr) return out;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  pclose(pipe);
  return out;
}

std::vector<std::string> rows_of(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  // Callers index up to row 24 without checking; a taller window keeps its extra rows.
  if (rows.size() < 25) rows.resize(25);
  return rows;
}

bool TmuxSession::available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& dir)
    : tmux_("tmux -S " + dir + "/tmux.sock -f /dev/null ") {}

TmuxSession::~TmuxSession() { run_command(tmux_ + "kill-server"); }

void TmuxSession::start(const std::string& script_path, int columns, int rows) {
  run_command(tmux_ + "new-session -d -x " + std::to_string(columns) + " -y " +
              std::to_string(rows) + " 'sh " + script_path + "'");
}

void TmuxSession::resize(int columns, int rows) {
  run_command(tmux_ + "resize-window -t 0 -x " + std::to_string(columns) + " -y " +
              std::to_string(rows));
}

std::string TmuxSession::screen() const { return run_command(tmux_ + "capture-pane -p -t 0"); }

std::string TmuxSession::screen_with_colours() const {
  return run_command(tmux_ + "capture-pane -p -e -t 0");
}

void TmuxSession::keys(const std::string& names) const {
  run_command(tmux_ + "send-keys -t 0 " + names);
}

bool TmuxSession::shows(const std::string& text) const {
  // 200 rounds of 25 ms wait about five seconds, plus the time the captures take.
  for (int i = 0; i < 200; ++i) {
    if (screen().find(text) != std::string::npos) return true;
    poll(nullptr, 0, 25);
  }
  ADD_FAILURE() << "never showed \"" << text << "\"; the screen:\n" << screen();
  return false;
}
