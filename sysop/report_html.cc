/*
 * Builds the results page as one string, from the top down: link, heading, notes, scores for a
 * quiz, then a section for each question and the footer. ReportHtml puts the parts in order and
 * hands the body to HtmlPage; quiz_section writes averages, score counts and the top ten, while
 * question_section writes the wording, the chart and a table with the same shares. Text from the
 * door is CP437 and goes through html, whereas the index link and the date go through HtmlText.
 * Shares are carried as tenths of a percent, so 417 stands for 41.7%.
 */
#include "sysop/report_html.h"

#include "common/blanks.h"
#include "sysop/html_page.h"
#include "sysop/report_percent.h"
#include "sysop/timed_out_shown.h"

namespace {

std::string html(const std::string& cp437) { return HtmlFromCp437(cp437); }

// The chart is laid out in pixels down and in shares of its width across, so
// that its labels keep the body text's size however wide the screen is.
constexpr int kRow = 24;        // pixels per answer
constexpr int kBarHeight = 16;  // pixels
// The bar's track runs from 14% to 82% of the width (14 + 68), which leaves 3% before the share's
// text at 85%. Changing one of the three means checking the others.
constexpr int kBarFrom = 14;    // percent of the width, after the letter
constexpr int kBarLength = 68;  // percent of the width for a share of 100%
constexpr int kShareAt = 85;    // percent of the width: the share's text

// One row of 24 pixels for each answer: five answers make a chart 120 pixels high. Timed-out
// callers get no bar, just a row in the table under it.
std::string chart(const QuestionResult& question) {
  const int height = kRow * static_cast<int>(question.answers.size());
  std::string out = "<svg class=\"chart\" width=\"100%\" height=\"" + std::to_string(height) +
                    "\" role=\"img\" aria-label=\"Shares of the answers to question " +
                    std::to_string(question.number) + "\">\n";
  int y = 0;
  const std::string from = std::to_string(kBarFrom) + "%";
  for (const AnswerResult& answer : question.answers) {
    // Clamped to 0 to 1000 so that the bar cannot leave its track; the texts below still print the
    // share as it came.
    int64_t tenths = answer.percent_tenths;
    if (tenths < 0) tenths = 0;
    if (tenths > 1000) tenths = 1000;
    // Scales the share to the track in whole tenths, rounded down: 417 * 68 / 100 is 283, a width
    // of 28.3%, and 1000 gives 680, the full 68%. Multiplying before dividing keeps the digits.
    const std::string length = PercentNumber(tenths * kBarLength / 100) + "%";
    const std::string letter = html(std::string(1, answer.letter));
    // The bar is centred in its row: (24 - 16) / 2 puts the first at 4 and the second at 28, with
    // their texts at 12 and 36.
    const std::string top = std::to_string(y + (kRow - kBarHeight) / 2);
    const std::string middle = std::to_string(y + kRow / 2);
    out += "<text x=\"0\" y=\"" + middle + "\">" + letter + (answer.correct ? " \u2713" : "") +
           "</text>";
    out += "<rect class=\"track\" x=\"" + from + "\" y=\"" + top + "\" width=\"" +
           std::to_string(kBarLength) + "%\" height=\"" + std::to_string(kBarHeight) + "\"/>";
    out += "<rect class=\"bar" + std::string(answer.correct ? " correct" : "") + "\" x=\"" + from +
           "\" y=\"" + top + "\" width=\"" + length + "\" height=\"" + std::to_string(kBarHeight) +
           "\"><title>" + letter + ": " + PercentNumber(answer.percent_tenths) + "%</title></rect>";
    out += "<text x=\"" + std::to_string(kShareAt) + "%\" y=\"" + middle + "\">" +
           PercentNumber(answer.percent_tenths) + "%</text>\n";
    y += kRow;
  }
  return out + "</svg>\n";
}

std::string question_section(const SelectionResults& results, const QuestionResult& question) {
  std::string out =
      "<section class=\"question\" id=\"q" + std::to_string(question.number) + "\">\n";
  out += "<h2>Question " + std::to_string(question.number) + " of " +
         std::to_string(results.menu.NumberOfQuestions) + "</h2>\n";
  if (results.points()) {
    out += "<p class=\"meta\">Point value: " + std::to_string(question.point_value) + "</p>\n";
  }
  // The lines were broken to fit the door's 70 columns; a page lays the
  // sentence out itself.
  out += "<p class=\"text\">";
  // Each line is converted by itself and joined with one blank, so the last word of a line and the
  // first of the next do not run together.
  for (size_t i = 0; i < question.lines.size(); ++i) {
    out += (i > 0 ? " " : "") + html(question.lines[i]);
  }
  out += "</p>\n" + chart(question);
  out +=
      "<table class=\"answers\"><thead><tr><th>&nbsp;</th><th>Answer</th>"
      "<th class=\"n\">Callers</th><th class=\"n\">Share</th></tr></thead><tbody>\n";
  for (const AnswerResult& answer : question.answers) {
    out += std::string("<tr") + (answer.correct ? " class=\"correct\"" : "") + "><th>" +
           html(std::string(1, answer.letter)) + "</th><td class=\"t\">" + html(answer.text) +
           (answer.correct ? " <span class=\"mark\">\u2713 correct</span>" : "") +
           "</td><td class=\"n\">" + std::to_string(answer.count) + "</td><td class=\"n\">" +
           PercentNumber(answer.percent_tenths) + "%</td></tr>\n";
  }
  if (ShowsTimedOut(results, question)) {
    out += "<tr class=\"timeout\"><th>#</th><td class=\"t\">Timed out</td><td class=\"n\">" +
           std::to_string(question.timed_out) + "</td><td class=\"n\">" +
           PercentNumber(question.timed_out_tenths) + "%</td></tr>\n";
  }
  return out + "</tbody></table>\n</section>\n";
}

std::string quiz_section(const SelectionResults& results) {
  std::string out = "<section class=\"scores\">\n<h2>Scores</h2>\n";
  out += "<p class=\"meta\">Quiz average: " + PercentNumber(results.average_tenths) + "%";
  if (results.points())
    out += " &middot; Points average: " + std::to_string(results.points_average);
  out +=
      "</p>\n<table class=\"counts\"><thead><tr><th>Correct answers</th>"
      "<th class=\"n\">Callers</th></tr></thead><tbody>\n";
  for (const ScoreCount& count : results.score_counts) {
    out += "<tr><td>" + std::to_string(count.correct) + "</td><td class=\"n\">" +
           std::to_string(count.callers) + "</td></tr>\n";
  }
  out += "</tbody></table>\n</section>\n";
  out +=
      "<section class=\"top\">\n<h2>Top 10</h2>\n<table class=\"top-ten\"><thead><tr>"
      "<th class=\"n\">#</th><th>Name</th><th class=\"n\">Pct</th>";
  // The points column hangs on results.points() here and again in each row below; the two tests
  // must agree, or cells and headings no longer line up.
  if (results.points()) out += "<th class=\"n\">Points</th>";
  out += "</tr></thead><tbody>\n";
  for (size_t i = 0; i < results.top_ten.size(); ++i) {
    const TopTenRow& row = results.top_ten[i];
    // Right-aligned in its column: only leading blanks to take off.
    const std::string pct = trim_blanks(row.percent);
    // The number is the row's place in top_ten, counted from 1, where the JSON report writes
    // row.rank instead.
    out += "<tr><td class=\"n\">" + std::to_string(i + 1) + "</td><td class=\"t\">" +
           html(row.name) + "</td><td class=\"n\">" + pct + "</td>";
    if (results.points()) out += "<td class=\"n\">" + std::to_string(row.points) + "</td>";
    out += "</tr>\n";
  }
  return out + "</tbody></table>\n</section>\n";
}

}  // namespace

std::string ReportHtml(const SelectionResults& results, const std::string& index_link) {
  // Converted once, for the heading and the page's title alike.
  const std::string name = html(results.menu.MenuName.trimmed());
  std::string body;
  if (!index_link.empty()) {
    body += "<nav><a href=\"" + HtmlText(index_link) + "\">All quizzes and polls</a></nav>\n";
  }
  body += "<h1>" + name + "</h1>\n";
  if (!results.tag_line.empty()) body += "<p class=\"tag\">" + html(results.tag_line) + "</p>\n";
  body += "<p class=\"meta\">" + std::string(results.quiz() ? "Quiz" : "Poll") + " &middot; " +
          std::to_string(results.responses) +
          (results.responses == 1 ? " response" : " responses") + "</p>\n";
  if (results.answers_hidden) body += "<p class=\"meta\">" + html(kAnswersHiddenNote) + "</p>\n";
  // The scores first: what a visitor comes for, without scrolling past
  // every question.
  if (results.quiz()) body += quiz_section(results);
  for (const QuestionResult& question : results.questions)
    body += question_section(results, question);
  body += "<footer>Made " + HtmlText(results.made) +
          (results.board.empty() ? "" : " on " + html(results.board)) + "</footer>\n";
  return HtmlPage(name + " - Results", body);
}
