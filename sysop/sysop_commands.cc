/*
 * Picks one of five commands by the first argument and runs it on the arguments after it. An
 * unknown name is thrown as a CommandFailure inside run_command's callback, the same place the
 * commands run.
 */
#include "sysop/sysop_commands.h"

#include <string>

#include "local/command_line.h"
#include "sysop/add_command.h"
#include "sysop/league_command.h"
#include "sysop/list_command.h"
#include "sysop/remove_command.h"
#include "sysop/report_command.h"

int RunSysopCommand(int argc, char** argv) {
  // Needs argc of at least 2: argv[1] is read before run_command starts.
  const std::string command = argv[1];
  return run_command("ztsysop", [&] {
    CommandArguments arguments(argc, argv, 2);
    if (command == "list") {
      ListCommand(arguments);
    } else if (command == "add") {
      AddCommand(arguments);
    } else if (command == "remove") {
      RemoveCommand(arguments);
    } else if (command == "report") {
      ReportCommand(arguments);
    } else if (command == "league") {
      LeagueCommand(arguments);
    } else {
      throw CommandFailure("unknown command \"" + command +
                           "\" (list, add, remove, report or league; see ztsysop --help)");
    }
  });
}
