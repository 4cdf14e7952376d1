#include "sysop/menu_listing.h"

#include "local/console_text.h"
#include "sysop/prompts.h"
#include "sysop/sysop_state.h"

std::string MenuListingLine(int32_t number, const MenuRecord& record) {
  const bool quiz = record.is_quiz();
  std::string line = right_aligned(number_text(number), 2) + " " + record.MenuName.text() + " ";
  line += quiz ? "Quiz " : "Poll ";
  line += right_aligned(number_text(record.NumberOfQuestions), 2) + " ";
  if (!quiz) {
    line += " n/a n/a  n/a ";
  } else {
    line += flag_on(record.ShowCorrectAnswers) ? " Yes " : "  No ";
    line += flag_on(record.PointValues) ? "Yes " : " No ";
    line += flag_on(record.Timed) ? right_aligned(number_text(record.SecondsPerQuestion), 4) + " "
                                  : "  No ";
  }
  line += record.DateAdded.text() + " " + right_aligned(record.DiskName.trimmed(), 8);
  return line;
}

void ShowMenuListing() {
  print_line(centred("Z-T Door -  Menu Of Polls & Quizzes"));
  MenuCount = count_menu_records();
  if (MenuCount == 0) {
    print_line();
    print_line("Menu File Is Empty... ");
    return;
  }
  print_line();
  print_line("No           Menu Name            Type #? Show Pts Time   Date   Filename");
  print_line("-- ------------------------------ ---- -- ---- --- ---- -------- --------");
  for (int32_t i = 1; i <= MenuCount; ++i) {
    CurrentMenu = read_menu_record(i);
    print_line(MenuListingLine(i, CurrentMenu));
  }
}
