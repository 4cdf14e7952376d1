#pragma once

#include <string>
#include <vector>

// A program on a real terminal: a private tmux server (its socket in `dir`)
// runs a shell script in one window; keys go in with send-keys and the screen
// comes back with capture-pane. The server is killed with the session.
class TmuxSession {
 public:
  // False when tmux is not installed (the test is then skipped).
  static bool available();

  explicit TmuxSession(const std::string& dir);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs `sh script_path` in a new window of the given size.
  void start(const std::string& script_path, int columns, int rows);
  void resize(int columns, int rows);
  // The window's text; with colours, as SGR escape codes.
  std::string screen() const;
  std::string screen_with_colours() const;
  // tmux key names: "hello Enter", "F5", "Up".
  void keys(const std::string& names) const;
  // Waits (a few seconds at most) until the screen shows the text; fails the
  // test with the screen when it never does.
  bool shows(const std::string& text) const;

 private:
  std::string tmux_;
};

// A captured screen's rows without their line ends, padded with empty rows to
// the window's 25.
std::vector<std::string> rows_of(const std::string& screen);

// Runs a shell command and returns its standard output.
std::string run_command(const std::string& command);
