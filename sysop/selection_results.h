#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_file.h"
#include "common/response_file.h"
#include "common/score_ranking.h"

// A selection's results as the door's results review and top ten count them,
// gathered once for a report: the questions the walk shows, each answer's
// count and share, and for a quiz the averages, the callers at each number of
// right answers and the top ten. Text is CP437, as in the files.
struct AnswerResult {
  char letter = 'A';
  std::string text;  // the entry from its third character on, without the blank
  int32_t count = 0;
  std::string percent;         // the door's share text, " 75.0%"
  int64_t percent_tenths = 0;  // the same share as a number: 750
  bool correct = false;        // the correct answer of a quiz question
};

struct QuestionResult {
  int32_t number = 0;
  std::vector<std::string> lines;
  char correct = 0;  // the correct letter of a quiz question, else 0
  int16_t point_value = 0;
  std::vector<AnswerResult> answers;
  // Callers whose time ran out at this question ("#" in the file): they chose
  // no answer, so the answers' shares leave them out.
  int32_t timed_out = 0;
  std::string timed_out_percent;  // their share of the responses, " 8.3%"
  int64_t timed_out_tenths = 0;
};

struct ScoreCount {
  int32_t correct = 0;  // right answers
  int32_t callers = 0;  // records with that many
};

// A caller's place in the ranking: the top ten's row, or any caller's.
struct TopTenRow {
  std::string name;  // the caller file's name, trailing blanks removed
  int16_t correct = 0;
  int16_t points = 0;
  std::string percent;         // the door's share of right answers, " 75.0%"
  int64_t percent_tenths = 0;  // the same share as a number: 750
  int32_t rank = 0;            // the place, from 1, as the door counts it
};

// Every caller of a quiz in the ranking's order, each at its best-placed
// record (a caller who finished twice counts once). A busy board has tens of
// thousands, so they are kept as their records and names end to end, not as
// rows: caller i is ranked i + 1.
struct RankedCallers {
  std::vector<ScoreEntry> records;
  std::string names;  // 25 bytes each, as the caller file holds them
  size_t size() const { return records.size(); }
  // The name without its trailing blanks.
  std::string_view name(size_t i) const;
};

struct SelectionResults {
  int32_t number = 0;  // the menu number
  MenuRecord menu;
  std::string file;      // DiskName without its trailing blanks
  std::string tag_line;  // the question file's, trailing blanks removed
  // Where and when the report was made, set by the command that makes it:
  // the board's name from its configuration (empty when unknown) and the
  // clock's "YYYY-MM-DD HH:MM".
  std::string board;
  std::string made;
  bool quiz() const { return menu.is_quiz(); }
  bool points() const { return quiz() && flag_on(menu.PointValues); }  // a quiz that awards points
  // A quiz whose correct answers stay unmarked: its menu entry hides them
  // from callers (and the report was not told to show them). Every format
  // says so; nothing in the results gives them away.
  bool answers_hidden = false;
  int32_t responses = 0;
  std::vector<QuestionResult> questions;  // the ones the question file holds
  // Quiz only:
  std::string average;  // the door's "Quiz Avg" share, " 62.5%"
  int64_t average_tenths = 0;
  int64_t points_average = 0;            // with points: the door's second "Quiz Avg"
  std::vector<ScoreCount> score_counts;  // 0 to NumberOfQuestions, and any other count found
  std::vector<TopTenRow> top_ten;
  // With ResultsDetail::kEveryCaller: every caller.
  RankedCallers callers;
};

// What every format says in place of the marks of hidden answers.
inline constexpr char kAnswersHiddenNote[] = "Correct Answers Hidden From Callers";

// Whether a report marks the correct answers of `menu`'s quiz: where the menu
// shows them to callers (a report is published to callers who have not taken
// the quiz yet), or when the sysop asks for them (`show_answers`).
bool ReportShowsAnswers(const MenuRecord& menu, bool show_answers);

enum class ResultsDetail { kTopTen, kEveryCaller };

// The results of menu record `number` (1 to the menu's count), from one read
// of the response file and of the question file; the correct answers marked
// as ReportShowsAnswers says. A question file that is missing is a
// CommandFailure naming it ("TRIVIA.QUE: file not found"): a report of no
// questions would be published as if it were one. `also`, when given, is
// handed every block of that read too (the hall of fame of a report of all
// the selections counts from it).
SelectionResults GatherResults(int32_t number, const MenuRecord& menu, bool show_answers = false,
                               ResultsDetail detail = ResultsDetail::kTopTen,
                               const ResponseBlockUse* also = nullptr);
