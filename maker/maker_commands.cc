/*
 * Runs one import or export without the screens. The lambda tries --import first and looks for
 * --export only when that is absent; with neither it throws CommandFailure.
 */
#include "maker/maker_commands.h"

#include <string>

#include "local/command_line.h"
#include "maker/export_command.h"
#include "maker/import_command.h"

int RunMakerCommand(int argc, char** argv) {
  return run_command("ztmaker", [&] {
    CommandArguments arguments(argc, argv, 1);
    if (const auto file = arguments.value("--import")) {
      ImportCommand(*file, arguments);
    } else if (const auto name = arguments.value("--export")) {
      ExportCommand(*name, arguments);
    } else {
      arguments.finish();
      throw CommandFailure("no command (--import FILE or --export NAME; see ztmaker --help)");
    }
  });
}
