#include "sysop/add_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/file_utils.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/question_limits.h"
#include "common/record_file.h"
#include "common/upper_case.h"
#include "local/command_line.h"
#include "local/dos_base_name.h"
#include "sysop/selection_setup.h"

namespace {

constexpr size_t kMenuNameMax = 30;

std::string menu_name(const std::optional<std::string>& title) {
  if (!title || title->empty())
    throw CommandFailure("add: --title TEXT is needed (1 to 30 characters)");
  return cp437_option("--title", *title, kMenuNameMax);
}

}  // namespace

void AddCommand(CommandArguments& arguments) {
  const std::optional<std::string> title = arguments.value("--title");
  const bool hide = arguments.flag("--hide-answers");
  const std::optional<int32_t> seconds = arguments.number("--timed", 1, kMaxSecondsPerQuestion);
  const std::string name =
      upper_case(arguments.word("add: which question file? (ztsysop add NAME --title TEXT)"));
  arguments.finish();

  if (!fits_dos_base_name(name)) {
    throw CommandFailure(name + ": not a DOS base name (1 to 8 characters, no extension)");
  }
  SelectionSetup setup;
  setup.base_name = name;
  setup.menu_name = menu_name(title);
  const std::string question_file = name + ".QUE";
  if (fu_file_exists(question_file) == 0) throw CommandFailure(question_file + ": file not found");
  {
    QuestionFile que(question_file);
    TakeUpQuestionFile(que, setup);
  }
  if (setup.type == 'Q') {
    setup.show = hide ? 'N' : 'Y';
    setup.timed = seconds ? 'Y' : 'N';
    setup.seconds = static_cast<int16_t>(seconds.value_or(0));
  } else if (hide || seconds) {
    throw CommandFailure(question_file + ": a poll; --hide-answers and --timed are for quizzes");
  }
  const MenuRecord record = setup.menu_record();

  // The check and the append under one hold of the menu's lock: two adds of
  // one file at once put it on the menu once.
  RecordFile<MenuRecord> menu(kMenuFileName);
  DosFileLock lock(menu.raw().file());
  check_dos(lock.error(), kMenuFileName);
  const int32_t count = menu.count();
  for (int32_t n = 1; n <= count; ++n) {
    if (IsSelectionOf(menu.read(n), name)) {
      throw CommandFailure(std::string(kMenuFileName) + ": " + name +
                           " is already on the menu as selection " + std::to_string(n));
    }
  }
  if (const int16_t result = DeleteStaleResponses(name); result != 0) {
    throw CommandFailure(name + ".RES: unable to delete the old response file (DOS error " +
                         std::to_string(result) + ")");
  }
  std::printf("%d\n", static_cast<int>(menu.append(record)));
}
