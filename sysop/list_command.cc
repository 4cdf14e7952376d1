/*
 * Builds the menu listing as one string, either text lines from MenuListingLine or an indented
 * JSON array, and writes it to standard output once the loop is done. Both forms number the
 * selections from 1 and pass their texts through cp437_to_utf8.
 */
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
  std::string out;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int32_t n = 1; n <= static_cast<int32_t>(menu.size()); ++n) {
    const MenuRecord& record = menu[static_cast<size_t>(n - 1)];
    if (!json) {
      out += cp437_to_utf8(MenuListingLine(n, record)) + "\n";
      continue;
    }
    const bool quiz = record.is_quiz();
    // Each inner pair begins with a string, so the library makes an object of the list, and
    // ordered_json keeps the keys in this order. A poll reports show_answers and points as false
    // even when its record has those flags on.
    list.push_back({{"number", n},
                    {"name", cp437_to_utf8(record.MenuName.trimmed())},
                    {"type", quiz ? "quiz" : "poll"},
                    {"questions", record.NumberOfQuestions},
                    {"show_answers", quiz && flag_on(record.ShowCorrectAnswers)},
                    {"points", quiz && flag_on(record.PointValues)},
                    // The door times a poll too when its flag says so.
                    {"timed", flag_on(record.Timed)},
                    {"seconds", record.SecondsPerQuestion},
                    {"date", cp437_to_utf8(record.DateAdded.text())},
                    {"file", cp437_to_utf8(record.DiskName.trimmed())}});
  }
  // An empty menu still gives valid JSON, "[]", while the text form prints nothing.
  if (json) out = list.dump(2) + "\n";
  std::fputs(out.c_str(), stdout);
}
