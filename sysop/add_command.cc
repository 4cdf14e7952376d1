#include "sysop/add_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/file_utils.h"
#include "common/menu_change.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/question_limits.h"
#include "common/response_file.h"
#include "common/upper_case.h"
#include "local/command_line.h"
#include "local/dos_base_name.h"
#include "local/write_access.h"
#include "platform/dos/dos_file.h"
#include "sysop/selection_setup.h"

namespace {

constexpr size_t kMenuNameMax = 30;

// "1 response", "4 responses".
std::string counted(int64_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// Whole records in a response file; 0 when it is missing.
int64_t response_count(const std::string& name) {
  DosError error = kDosOk;
  const DosFile file = DosFile::open(name, DosAccess::kRead, &error);
  if (error == kDosFileNotFound) return 0;
  check_dos(error, name);
  int64_t length = 0;
  check_dos(file.length(&length), name);
  return length / static_cast<int64_t>(ResponseRecord::kSize);
}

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
  const bool keep_results = arguments.flag("--keep-results");
  const bool discard_results = arguments.flag("--discard-results");
  const std::string name =
      upper_case(arguments.word("add: which question file? (ztsysop add NAME --title TEXT)"));
  arguments.finish();
  if (keep_results && discard_results) {
    throw CommandFailure("--keep-results and --discard-results: one or the other");
  }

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
  // The door's screens and records take 1 to 50: a file of none has nothing
  // to ask, and of more, the records would keep 50 letters.
  if (setup.questions < 1 || setup.questions > kMaxQuestions) {
    throw CommandFailure(question_file + " holds " + counted(setup.questions, "question") +
                         ": a selection takes 1 to " + std::to_string(kMaxQuestions));
  }
  if (setup.type == 'Q') {
    setup.show = hide ? 'N' : 'Y';
    setup.timed = seconds ? 'Y' : 'N';
    setup.seconds = static_cast<int16_t>(seconds.value_or(0));
  } else if (hide || seconds) {
    throw CommandFailure(question_file + ": a poll; --hide-answers and --timed are for quizzes");
  }
  const MenuRecord record = setup.menu_record();
  RequireWritableFile(kMenuFileName);

  // The check, the response file and the append under one hold of the menu's
  // lock: two adds of one file at once put it on the menu once.
  MenuChange change(MenuChange::kInPlace);
  if (const int32_t n = change.find(name); n != 0) {
    throw CommandFailure(std::string(kMenuFileName) + ": " + name +
                         " is already on the menu as selection " + std::to_string(n));
  }
  // A quiz removed and added back (to rename or reorder it) keeps its
  // response file: its callers' answers go only when the sysop says so.
  const std::string response_file = name + ".RES";
  const int64_t responses = response_count(response_file);
  if (responses > 0 && !keep_results && !discard_results) {
    throw CommandFailure(response_file + " holds " + counted(responses, "response") +
                         ": --keep-results keeps them, --discard-results deletes them");
  }
  if (!keep_results && fu_file_exists(response_file) != 0) {
    RequireWritableDirectory();
    if (const int16_t result = DeleteStaleResponses(name); result != 0) {
      throw CommandFailure(response_file + ": unable to delete the old response file (DOS error " +
                           std::to_string(result) + ")");
    }
  }
  std::printf("%d\n", static_cast<int>(change.append(record)));
}
