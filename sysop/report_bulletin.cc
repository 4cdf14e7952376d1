/*
 * Builds coloured bulletins line by line, each line a list of spans with a colour and a text.
 * ReportBulletin puts together a heading, then the ranked callers of a quiz or the questions of a
 * poll, and a closing rule with the time made; Bulletin::write turns the blocks into the kind
 * asked for. The functions in bulletin_parts return lines without adding them to a bulletin, so
 * other bulletins can place them in blocks of their own. Columns line up only because headings and
 * rows are padded to the same widths.
 */
#include "sysop/report_bulletin.h"

#include <algorithm>

#include "common/door_palette.h"
#include "common/percent_text.h"
#include "sysop/prompts.h"
#include "sysop/timed_out_shown.h"

namespace bulletin_parts {

namespace {

constexpr size_t kBar = 20;  // a share of 100% in cells

// A share of right answers as a bar of full and light-shaded cells.
std::vector<Bulletin::Span> bar(int64_t tenths) {
  // Rounds to the nearest cell, with 1000 tenths as 100%: 333 gives 7160 / 1000, so 7 full cells
  // and 13 light ones; 24 gives none and 25 gives one. The upper limit keeps the unsigned kBar -
  // full below from wrapping round when a share is over 100%.
  const auto full = static_cast<size_t>(std::clamp<int64_t>((tenths * kBar + 500) / 1000, 0, kBar));
  return {{ansi::kLightGreen, std::string(full, '\xDB')},
          {ansi::kBlue, std::string(kBar - full, '\xB0')}};
}

// Pads on the left but never cuts, unlike right_aligned, which would drop leading digits: 1234 in
// a width of 3 stays 1234 and pushes the rest of the row along.
std::string counted(int64_t n, size_t width) {
  const std::string digits = std::to_string(n);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

Bulletin::Line Title(const std::string& what, const std::string& name) {
  // The 9 is the length of "Z-T Door " and must follow that text if it changes. "Top Scores Of "
  // and "Every Quiz" make 9 + 14 + 10 = 33.
  const size_t length = 9 + what.size() + name.size();
  // The sizes are unsigned, so a title wider than the row must not reach the subtraction; it
  // starts at the left edge instead.
  const size_t indent = length < Bulletin::kColumns ? (Bulletin::kColumns - length) / 2 : 0;
  return {{ansi::kLightGreen, std::string(indent, ' ') + "Z-T Door "},
          {ansi::kLightCyan, what},
          {ansi::kWhite, name}};
}

Bulletin::Line Rule() { return {{ansi::kCyan, std::string(Bulletin::kColumns, '\xCD')}}; }

Bulletin::Line Made(const std::string& made) { return {{ansi::kLightGrey, "Made " + made}}; }

std::vector<Bulletin::Line> Ranked(const std::vector<TopTenRow>& rows, size_t most, bool points) {
  std::vector<Bulletin::Line> lines;
  // The widths here match the rows below: 3 and 2 blanks for the rank, 25 and 2 for the name, and
  // 2 and 6 for the points when shown. A change to one needs the same change to the other.
  lines.push_back({{ansi::kLightGrey, std::string("  #  User Name                     Pct") +
                                          (points ? "  Points" : "") + "  Share"}});
  for (size_t i = 0; i < rows.size() && i < most; ++i) {
    const TopTenRow& row = rows[i];
    Bulletin::Line line = {{ansi::kLightRed, counted(row.rank, 3) + "  "},
                           {ansi::kYellow, left_aligned(row.name, 25) + "  "},
                           {ansi::kLightGreen, row.percent}};
    if (points) line.push_back({ansi::kLightCyan, "  " + counted(row.points, 6)});
    line.push_back({ansi::kLightGrey, "  "});
    for (Bulletin::Span& span : bar(row.percent_tenths)) line.push_back(span);
    lines.push_back(line);
  }
  return lines;
}

// Laid out as Ranked is up to the name; after it come 5 columns for the right answers, then 2
// blanks and 7 for the quizzes. With no callers the heading line is still returned.
std::vector<Bulletin::Line> Hall(const std::vector<HallEntry>& callers, size_t most) {
  std::vector<Bulletin::Line> lines;
  lines.push_back({{ansi::kLightGrey, "  #  User Name                  Right  Quizzes"}});
  for (size_t i = 0; i < callers.size() && i < most; ++i) {
    const HallEntry& caller = callers[i];
    lines.push_back({{ansi::kLightRed, counted(caller.rank, 3) + "  "},
                     {ansi::kYellow, left_aligned(caller.name, 25) + "  "},
                     {ansi::kLightGreen, counted(caller.correct, 5)},
                     {ansi::kLightCyan, "  " + counted(caller.quizzes, 7)}});
  }
  return lines;
}

}  // namespace bulletin_parts

namespace {

using bulletin_parts::Made;
using bulletin_parts::Rule;
using bulletin_parts::Title;

std::vector<Bulletin::Line> heading(const SelectionResults& results) {
  std::vector<Bulletin::Line> lines = {Title(results.quiz() ? "Results For " : "Poll Results For ",
                                             results.menu.MenuName.trimmed())};
  if (!results.tag_line.empty()) lines.push_back({{ansi::kLightGrey, results.tag_line}});
  lines.push_back(Rule());
  Bulletin::Line figures = {{ansi::kYellow, "Responses : "},
                            {ansi::kLightCyan, std::to_string(results.responses)}};
  if (results.quiz()) {
    figures.push_back({ansi::kYellow, "   Quiz Avg : "});
    figures.push_back({ansi::kLightGreen, results.average});
    if (results.points()) {
      figures.push_back({ansi::kYellow, "   Points Avg : "});
      figures.push_back({ansi::kLightGreen, std::to_string(results.points_average)});
    }
  }
  lines.push_back(figures);
  int64_t timed_out = 0;
  bool shown = false;
  for (const QuestionResult& question : results.questions) {
    // Every question adds to the total, even one for which ShowsTimedOut is false; that test only
    // decides whether the line appears at all.
    timed_out += question.timed_out;
    shown = shown || ShowsTimedOut(results, question);
  }
  // A poll gets no total here, because question_block gives each of its questions a timed-out row.
  if (shown && results.quiz()) {
    lines.push_back({{ansi::kYellow, "Timed Out : "},
                     {ansi::kLightRed, std::to_string(timed_out)},
                     {ansi::kYellow, timed_out == 1 ? " answer" : " answers"}});
  }
  return lines;
}

std::vector<Bulletin::Line> question_block(const SelectionResults& results,
                                           const QuestionResult& question) {
  std::vector<Bulletin::Line> lines = {
      {},
      {{ansi::kWhite, "Question " + std::to_string(question.number) + " Of " +
                          std::to_string(results.menu.NumberOfQuestions)}}};
  for (const std::string& text : question.lines) lines.push_back({{ansi::kLightCyan, text}});
  // Shared by the answers and the timed-out row, so that both keep the same columns. A text over
  // 33 characters is cut to keep the counts and bars in place.
  auto row = [](char letter, const std::string& text, int32_t count, const std::string& percent,
                int64_t tenths) {
    Bulletin::Line line = {{ansi::kYellow, std::string("  ") + letter + ". "},
                           {ansi::kLightGrey, left_aligned(text, 33)},
                           {ansi::kLightCyan, right_aligned(std::to_string(count), 7)},
                           {ansi::kLightGreen, " " + percent + " "}};
    for (Bulletin::Span& span : bulletin_parts::bar(tenths)) line.push_back(span);
    return line;
  };
  for (const AnswerResult& answer : question.answers) {
    lines.push_back(
        row(answer.letter, answer.text, answer.count, answer.percent, answer.percent_tenths));
  }
  if (ShowsTimedOut(results, question)) {
    // The '#' stands where an answer has its letter.
    lines.push_back(row('#', "Timed Out", question.timed_out, question.timed_out_percent,
                        question.timed_out_tenths));
  }
  return lines;
}

}  // namespace

std::string ReportBulletin(const SelectionResults& results, BulletinKind kind) {
  Bulletin bulletin;
  bulletin.add_block(heading(results));
  if (results.quiz()) {
    std::vector<Bulletin::Line> top = {{}, {{ansi::kWhite, "Top 10 Scores"}}};
    // The limit is the list's own size, so no row is left out here; the bulletin of every
    // selection passes 3 instead.
    for (const Bulletin::Line& line :
         bulletin_parts::Ranked(results.top_ten, results.top_ten.size(), results.points())) {
      top.push_back(line);
    }
    bulletin.add_block(top);
  } else {
    for (const QuestionResult& question : results.questions) {
      bulletin.add_block(question_block(results, question));
    }
  }
  bulletin.add_block({{}, Rule(), Made(results.made)});
  return bulletin.write(kind);
}
