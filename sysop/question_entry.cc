/*
 * Prompts for the lines and answers of a question and lays out answer lists on the screen. Both
 * entry loops read until an empty line or a full list; a line that is too long is dropped and the
 * same place asked again. ShowEntriesBeside takes finished texts, such as those AnswerEntries
 * builds, and places them by the cursor's row.
 */
#include "sysop/question_entry.h"

#include <algorithm>

#include "common/question_file.h"
#include "common/question_limits.h"
#include "local/console_text.h"
#include "sysop/field_input.h"
#include "sysop/prompts.h"

namespace {

constexpr int kFirstColumnEntries = 13;
constexpr int kSecondColumn = 39;
constexpr size_t kHeadingIndent = 11;
constexpr size_t kScreenWidth = 80;

}  // namespace

std::vector<std::string> TakeQuestionLines() {
  std::vector<std::string> lines;
  while (lines.size() < kQuestionLines) {
    std::string line = line_input("--> ");
    if (line.empty()) break;
    if (line.size() > kQuestionLineChars) continue;
    lines.push_back(line);
  }
  return lines;
}

void PrintQuestionRuler() { print_line("   [" + std::string(kQuestionLineChars, '-') + "]"); }

void PrintEntryHeading(const std::string& text) {
  // A text of 60 characters gets all 11 blanks; one of 75 has room for 5, fills the row and is
  // printed without a line end.
  const size_t room = text.size() < kScreenWidth ? kScreenWidth - text.size() : 0;
  const std::string line = std::string(std::min<size_t>(kHeadingIndent, room), ' ') + text;
  if (line.size() >= kScreenWidth) {
    print(line);
  } else {
    print_line(line);
  }
}

std::vector<std::string> TakeAnswers(const std::string& heading) {
  for (;;) {
    PrintEntryHeading(heading);
    print_line(std::string(12, ' ') + "[" + std::string(kAnswerChars, '-') + "]");
    // Made anew on each round, so after the warning no earlier answer is kept and the letters
    // start over.
    std::vector<std::string> texts;
    while (texts.size() < kMaxAnswers) {
      const char letter = answer_letter(static_cast<int>(texts.size()) + 1);
      std::string text = line_input("Answer " + std::string(1, letter) + " --> ");
      if (text.empty()) break;
      if (text.size() > kAnswerChars) continue;
      texts.push_back(text);
    }
    if (texts.size() >= kMinAnswers) return texts;
    warn("Must Have AT LEAST 2 Possible Answers...");
  }
}

void ShowEntriesBeside(const std::vector<std::string>& entries, size_t indent) {
  // Read before anything is printed, since the second column is placed from it: the list must fit
  // below without scrolling.
  const int first_row = cursor_row();
  for (size_t i = 0; i < entries.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (n <= kFirstColumnEntries) {
      print_line(std::string(indent, ' ') + entries[i]);
    } else {
      // The 14 is kFirstColumnEntries plus one and must change with it: entry 14 lands on
      // first_row, entry 16 two rows lower.
      locate(first_row + n - 14, kSecondColumn);
      print(entries[i]);
    }
  }
  const int rows = std::min(static_cast<int>(entries.size()), kFirstColumnEntries);
  locate(std::min(first_row + rows, 25), 1);
}

std::vector<std::string> AnswerEntries(const std::vector<std::string>& texts) {
  std::vector<std::string> entries;
  for (size_t i = 0; i < texts.size(); ++i) {
    entries.push_back(answer_entry(static_cast<int>(i) + 1, texts[i]));
  }
  return entries;
}
