/*
 * Checks the configuration file's name, opens it and takes its first three lines into door_call.
 * The open file stays in config_file, so read_door_config must come first, then read_config_line
 * for each further line, then close_door_config. A blank name or a missing file ends the program
 * through give_up, which does not return.
 */
#include "comms/door_config.h"

#include <optional>

#include "common/text_file.h"
#include "common/upper_case.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/host_place.h"
#include "comms/output.h"
#include "platform/console/ending_note.h"
#include "platform/dos/dos_file.h"
#include "platform/process/program_exit.h"

namespace {

// Open from read_door_config until the application has read its lines.
std::optional<TextFile> config_file;

[[noreturn]] void give_up(const std::string& message) {
  put_text("\r\n\r\n" + message);
  wait_seconds(5);
  end_program(0);
}

}  // namespace

void read_door_config(const std::string& path) {
  const std::string name = upper_case(path);
  if (name.find_first_not_of(' ') == std::string::npos) {
    note_ending("no configuration file named on the command line (ztdoor CONFIG-FILE)");
    give_up("Config File Name MUST Be On The Command Line!");
  }
  // No port is open yet: everything stays on the local screen.
  door_call.LocalMode = true;
  if (!dos_file_exists(name)) {
    note_ending("Could Not Find Config File '" + name + "'" + host_place(name));
    give_up("Could Not Find Config File '" + name + "'");
  }
  // A file that exists but cannot be opened raises its RunError here.
  config_file.emplace(name);
  door_call.DropDir = config_file->read_line();
  door_call.BbsName = config_file->read_line();
  door_call.BbsType = config_file->read_line();
}

std::string read_config_line() {
  // A TextFile without a file raises the same error 62 as a read past the last line.
  if (!config_file) return TextFile().read_line();  // not open: past the end
  return config_file->read_line();
}

void close_door_config() { config_file.reset(); }
