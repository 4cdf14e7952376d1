#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The local tools' command-line modes, beside their screens: no console, the
// outcome as the exit code and one line on standard error.

// A refusal: the whole line that names the file (and the question and input
// line where there is one), as the program prints it after its own name.
class CommandFailure : public std::runtime_error {
 public:
  explicit CommandFailure(const std::string& line) : std::runtime_error(line) {}
};

// A refusal already told on standard error, a line for each thing wrong (a
// question bank's problems): the exit code 1 and nothing more.
class CommandFailureTold : public CommandFailure {
 public:
  CommandFailureTold() : CommandFailure("") {}
};

// Runs one command: 0 when `body` returns, 1 after one line on standard error,
//   ztsysop: ZTMENU.DAT: no selection 7 (the menu has 3)
// for a CommandFailure and for an error nobody foresaw (a full disk, a
// locked file) alike.
int run_command(const char* program, const std::function<void()>& body);

// The words after the command, taken in turn: options with their values and
// the plain words between them.
class CommandArguments {
 public:
  CommandArguments(int argc, char** argv, int first);

  // The next word that is no option, or the failure `missing` when none is
  // left.
  std::string word(const std::string& missing);
  // Takes the option `name` with a value ("--name VALUE" or "--name=VALUE").
  std::optional<std::string> value(const std::string& name);
  // Takes the switch `name`.
  bool flag(const std::string& name);
  // The option's value as a whole number from low to high, else a failure
  // saying so.
  std::optional<int32_t> number(const std::string& name, int32_t low, int32_t high);
  // After everything was taken: a failure for any word left over.
  void finish() const;

 private:
  std::vector<std::string> words_;
  std::vector<bool> taken_;
};

// An option's text (UTF-8 as typed) as the CP437 bytes a file holds, at most
// `most` of them, else a failure that names the option.
std::string cp437_option(const std::string& name, const std::string& text, size_t most);

// A whole decimal number from low to high, else nullopt.
std::optional<int32_t> parse_whole_number(const std::string& text, int32_t low, int32_t high);
