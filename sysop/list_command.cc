#include "sysop/list_command.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "local/command_line.h"
#include "platform/screen/cp437_text.h"
#include "sysop/menu_listing.h"

void ListCommand(CommandArguments& arguments) {
  const bool json = arguments.flag("--json");
  arguments.finish();
  // A missing menu is an empty one, and is left behind empty as the listing
  // screen leaves it.
  const std::vector<MenuRecord> menu = read_whole_menu();
  // Written a selection at a time, as a whole document's dump(2) lays it
  // out: a menu of thousands of selections is never held as one document.
  if (json) std::fputs(menu.empty() ? "[]" : "[\n", stdout);
  std::string out;
  for (int32_t n = 1; n <= static_cast<int32_t>(menu.size()); ++n) {
    const MenuRecord& record = menu[static_cast<size_t>(n - 1)];
    if (!json) {
      out = cp437_to_utf8(MenuListingLine(n, record)) + "\n";
      std::fputs(out.c_str(), stdout);
      continue;
    }
    const bool quiz = record.is_quiz();
    const nlohmann::ordered_json entry = {
        {"number", n},
        {"name", cp437_to_utf8(record.MenuName.trimmed())},
        {"type", quiz ? "quiz" : "poll"},
        {"questions", record.NumberOfQuestions},
        {"show_answers", quiz && flag_on(record.ShowCorrectAnswers)},
        {"points", quiz && flag_on(record.PointValues)},
        // The door times a poll too when its flag says so.
        {"timed", flag_on(record.Timed)},
        {"seconds", record.SecondsPerQuestion},
        {"date", cp437_to_utf8(record.DateAdded.text())},
        {"file", cp437_to_utf8(record.DiskName.trimmed())}};
    // One level in: every line two blanks further (a JSON string holds no
    // line end of its own).
    out = "  ";
    for (char c : entry.dump(2)) {
      out += c;
      if (c == '\n') out += "  ";
    }
    out += n < static_cast<int32_t>(menu.size()) ? ",\n" : "\n]";
    std::fputs(out.c_str(), stdout);
  }
  if (json) std::fputs("\n", stdout);
}
