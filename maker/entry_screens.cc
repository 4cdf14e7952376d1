/*
 * Draws the headings, instructions and lists of question entry and reads the typed lines and
 * answers. Both readers collect into the shared WorkingList, sized anew at each start, and return
 * a copy without the empty slots, so nothing may rely on WorkingList between calls. QuestionCount
 * must be set before a heading is drawn.
 */
#include "maker/entry_screens.h"

#include <algorithm>

#include "common/question_file.h"
#include "common/question_limits.h"
#include "local/console_text.h"
#include "maker/maker_state.h"
#include "maker/screen_conventions.h"

void QuestionHeading(int16_t number) {
  cls();
  put(kGreen, "Question #");
  put(kYellow, number_text(number));
  put(kGreen, " Of ");
  put(kYellow, number_text(QuestionCount));
  print_line();
}

void LineInstructions() {
  print_line();
  put(kGreen, "Enter ");
  put(kYellow, "1-" + std::to_string(kQuestionLines) + " ");
  put(kGreen, "Question Lines - ");
  put(kYellow, std::to_string(kQuestionLineChars) + " ");
  put(kGreen, "Char Per Line - [");
  put(kYellow, "ENTER");
  put(kGreen, "] Alone Ends Input.");
  print_line();
  // Three blanks and "[" are as wide as "--> ", so the first dash stands above the first typed
  // character.
  put(kLightGrey, "   [" + std::string(kQuestionLineChars, '-') + "]");
  print_line();
}

void AnswerInstructions() {
  put(kGreen, "Enter Up To ");
  put(kYellow, std::to_string(kMaxAnswers) + " ");
  put(kGreen, "Possible Answers - ");
  put(kYellow, std::to_string(kAnswerChars) + " Char Per Line ");
  put(kGreen, "- [");
  put(kYellow, "ENTER");
  put(kGreen, "] Alone Ends Input.");
  print_line();
  // 12 blanks and "[" make 13 columns, the width of "Answer A --> ".
  put(kLightGrey, std::string(12, ' ') + "[" + std::string(kAnswerChars, '-') + "]");
  print_line();
}

void ShowAnswerEntry(const std::string& entry) {
  put(kLightRed, entry.substr(0, 1));
  // substr throws when its start is past the end, so the start is held to the size for an empty
  // entry.
  put(kYellow, entry.substr(std::min<size_t>(1, entry.size()), 1));
  put(kLightCyan, entry.size() > 2 ? entry.substr(2) : "");
  print_line();
}

void ShowAnswerList(const std::vector<std::string>& entries, int first_column) {
  const int first_row = cursor_row();
  int n = 0;
  for (const std::string& entry : entries) {
    ++n;
    // With first_column 13 the 14th entry goes to first_row itself and the 26th to first_row + 12.
    // With 14 the 15th starts one row lower, at first_row + 1.
    if (n > first_column) locate(first_row + n - 14, 39);
    ShowAnswerEntry(entry);
  }
  const int rows = std::min(n, first_column);
  // Needed only after a second column, whose last entry may have left the cursor beside the first;
  // a single column already ends on the row below.
  if (n > first_column) locate(first_row + rows, 1);
}

void ShowQuestionText(const std::string& text) {
  color(kLightGrey);
  std::string shown;
  // A bare carriage return would not move down a row, so each is shown as CR LF.
  for (char c : text) shown += c == '\r' ? std::string("\r\n") : std::string(1, c);
  print(shown);
  print_line();
}

std::string ReadQuestionLines(int16_t number) {
  for (;;) {
    QuestionHeading(number);
    LineInstructions();
    ResizeWorkingList(kQuestionLines);
    // i moves on only when a line is accepted. A line too long does sit in its slot for a moment,
    // but the next entry, even an empty one, overwrites it.
    for (size_t i = 0; i < kQuestionLines;) {
      put(kLightBlue, "--> ");
      color(kWhite);
      WorkingList[i] = read_line();
      if (WorkingList[i].empty()) break;
      if (WorkingList[i].size() > kQuestionLineChars) continue;  // the same line again
      ++i;
    }
    if (WorkingList[0].empty()) continue;
    std::vector<std::string> lines;
    for (const std::string& line : WorkingList) {
      if (!line.empty()) lines.push_back(line);
    }
    return join_lines(lines);
  }
}

std::vector<std::string> ReadAnswers() {
  for (;;) {
    print_line();
    AnswerInstructions();
    ResizeWorkingList(kMaxAnswers);
    for (int k = 1; k <= kMaxAnswers;) {
      put(kCyan, "Answer ");
      put(kYellow, std::string(1, answer_letter(k)));
      put(kLightBlue, " --> ");
      color(kWhite);
      // Checked before it is stored, so a refused answer never reaches WorkingList.
      const std::string text = read_line();
      if (text.empty()) break;
      if (text.size() > kAnswerChars) continue;  // the same letter again, nothing kept
      WorkingList[k - 1] = answer_entry(k, text);
      ++k;
    }
    // An empty entry leaves its slot unwritten, so this test and the gathering below need
    // ResizeWorkingList to have left the slots empty.
    if (WorkingList[0].empty() || WorkingList[1].empty()) {
      refuse("Must Have AT LEAST 2 Possible Answers...");
      continue;
    }
    std::vector<std::string> entries;
    for (const std::string& entry : WorkingList) {
      if (!entry.empty()) entries.push_back(entry);
    }
    return entries;
  }
}
