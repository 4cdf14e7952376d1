#include "door/top_ten.h"

#include <string>
#include <vector>

#include "common/caller_file.h"
#include "common/caller_names.h"
#include "common/menu_file.h"
#include "common/percent_text.h"
#include "common/score_ranking.h"
#include "comms/door_colours.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/door_state.h"
#include "door/number_text.h"
#include "door/ordinal_ending.h"
#include "door/prompts.h"
#include "door/response_scan.h"
#include "door/review_access.h"

namespace {

// A name as the caller's line may carry it: the drop file a name came from
// can hold control bytes (an escape sequence that clears the caller's screen
// or sets the terminal's title), which go out as blanks. The caller file
// keeps the name as it came.
std::string shown_name(std::string name) {
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return name;
}

}  // namespace

void ShowTopTen(const MenuRecord& menu) {
  if (menu.Type == 'P') {
    ShowNotice("There Are No Scores For Polls...");
    return;
  }
  // One pass over the caller file for the callers named like this one, one
  // over the response file that ranks every record while it looks for the
  // caller's, and the ten names; what is kept does not grow with the responses.
  const bool points = menu.PointValues == 'Y';
  // The start-up searched the caller file; only callers added since are read.
  // The same open serves the ten names.
  CallerNameReader callers;
  const NamedCallers named = callers.named_since(CallerName, StartUpNamed);
  ScoreRanking ranking(points ? ScoreKey::kPoints : ScoreKey::kCorrect, named.Named);
  const ResponseScan scan =
      ScanResponses(menu, ResponseBlockSearch([&](const ResponseBlock& block, const int16_t* user) {
                      return ranking.add(block, user);
                    }));
  if (!ReviewOpen(scan, "There Are No Stats On File Yet...",
                  "You Must Answer The Questions Before Viewing The Stats!")) {
    return;
  }

  const std::string name = menu.MenuName.trimmed();
  clear_screen();
  const int title_indent = (52 - static_cast<int>(name.size())) / 2;
  put_coloured(
      ansi::kLightGreen,
      std::string(static_cast<size_t>(title_indent > 0 ? title_indent : 0), ' ') + "Z-T Door ");
  put_coloured(ansi::kLightCyan, "Top 10 Scores For ");
  put_coloured(ansi::kWhite, name);
  new_lines(1);
  new_lines(1);
  const std::string indent(points ? 18 : 23, ' ');
  put_coloured(ansi::kLightGrey, indent + "User Name                     Pct");
  print_line(points ? "   Points" : "", 0, 1);

  const int32_t rank = ranking.rank();
  std::vector<int16_t> shown;
  for (size_t i = 0; i < ranking.top_size(); ++i) shown.push_back(ranking.top()[i].UserNumber);
  const std::vector<std::string> names = callers.stored_names(shown);

  for (size_t i = 0; i < ranking.top_size(); ++i) {
    const ScoreEntry& entry = ranking.top()[i];
    const std::string& stored = names[i];
    put_ansi(NameMatches(stored, CallerName) ? ansi::kBlinkingYellow : ansi::kYellow);
    print_line(indent + shown_name(stored) + "  ", 0, 0);
    put_coloured(ansi::kLightGreen, PercentText(entry.Correct, menu.NumberOfQuestions));
    if (points) print_line("  " + RightAligned(NumberText(entry.Points), 6), 0, 0);
    new_lines(1);
  }
  if (scan.Responded > 0) {
    new_lines(1);
    put_coloured(ansi::kWhite, std::string(33, ' ') + "You Rank ");
    put_coloured(ansi::kLightRed, LongNumberText(rank) + OrdinalEnding(rank));
    new_lines(1);
  }
}
