#include "sysop/report_html.h"

#include "common/blanks.h"
#include "platform/screen/cp437_text.h"
#include "sysop/report_percent.h"

namespace {

// CP437 text as UTF-8 with the characters HTML gives a meaning escaped.
std::string html(const std::string& cp437) {
  std::string out;
  for (char c : cp437_to_utf8(cp437)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

const char kStyle[] = R"(
*{box-sizing:border-box}
body{margin:0;padding:12px;font:16px/1.4 system-ui,sans-serif;color:#1b1f24;background:#f6f7f9}
main{max-width:48rem;margin:0 auto}
h1{font-size:1.4rem;margin:.2rem 0}
h2{font-size:1.05rem;margin:0 0 .4rem}
section{background:#fff;border:1px solid #d7dbe0;border-radius:8px;padding:12px;margin:12px 0}
.meta{color:#555;margin:0 0 .5rem}
.text{margin:0 0 .6rem;font-weight:600;overflow-wrap:anywhere}
svg.chart{display:block;width:100%;height:auto;margin:0 0 .6rem}
svg.chart text{font-size:4.2px;fill:#1b1f24}
svg.chart .track{fill:#eceff3}
svg.chart .bar{fill:#3b6fb6}
svg.chart .bar.correct{fill:#2e8b57}
table{width:100%;border-collapse:collapse}
th,td{padding:4px 6px;border-top:1px solid #eceff3;text-align:left;vertical-align:top}
td.t{overflow-wrap:anywhere}
.n{text-align:right;white-space:nowrap}
tr.correct td,tr.correct th{background:#e6f4ec;font-weight:600}
.mark{color:#2e8b57}
)";

constexpr int kRow = 7;           // chart units per answer
constexpr int kBarFrom = 8;       // after the letter
constexpr int kBarLength = 72;    // a share of 100%
constexpr int kChartWidth = 100;  // the last units hold the share's text

std::string chart(const QuestionResult& question) {
  const int height = kRow * static_cast<int>(question.answers.size()) + 1;
  std::string out = "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(kChartWidth) + " " +
                    std::to_string(height) +
                    "\" role=\"img\" aria-label=\"Shares of the answers to question " +
                    std::to_string(question.number) + "\">\n";
  int y = 1;
  for (const AnswerResult& answer : question.answers) {
    int64_t tenths = answer.percent_tenths;
    if (tenths < 0) tenths = 0;
    if (tenths > 1000) tenths = 1000;
    const std::string length = PercentNumber(tenths * kBarLength / 100);
    const std::string letter = html(std::string(1, answer.letter));
    const std::string middle = std::to_string(y + 4);
    out += "<text x=\"1\" y=\"" + middle + "\">" + letter + (answer.correct ? " \u2713" : "") +
           "</text>";
    out += "<rect class=\"track\" x=\"" + std::to_string(kBarFrom) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(kBarLength) + "\" height=\"5\"/>";
    out += "<rect class=\"bar" + std::string(answer.correct ? " correct" : "") + "\" x=\"" +
           std::to_string(kBarFrom) + "\" y=\"" + std::to_string(y) + "\" width=\"" + length +
           "\" height=\"5\"><title>" + letter + ": " + PercentNumber(answer.percent_tenths) +
           "%</title></rect>";
    out += "<text x=\"" + std::to_string(kBarFrom + kBarLength + 2) + "\" y=\"" + middle + "\">" +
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
  out += "<p class=\"text\">";
  for (size_t i = 0; i < question.lines.size(); ++i) {
    out += (i > 0 ? "<br>" : "") + html(question.lines[i]);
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
  if (results.points()) out += "<th class=\"n\">Points</th>";
  out += "</tr></thead><tbody>\n";
  for (size_t i = 0; i < results.top_ten.size(); ++i) {
    const TopTenRow& row = results.top_ten[i];
    // Right-aligned in its column: only leading blanks to take off.
    const std::string pct = trim_blanks(row.percent);
    out += "<tr><td class=\"n\">" + std::to_string(i + 1) + "</td><td class=\"t\">" +
           html(row.name) + "</td><td class=\"n\">" + pct + "</td>";
    if (results.points()) out += "<td class=\"n\">" + std::to_string(row.points) + "</td>";
    out += "</tr>\n";
  }
  return out + "</tbody></table>\n</section>\n";
}

}  // namespace

std::string ReportHtml(const SelectionResults& results) {
  const std::string name = html(results.menu.MenuName.trimmed());
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n<title>" +
      name + " - Results</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n";
  out += "<h1>" + name + "</h1>\n<p class=\"meta\">" + (results.quiz() ? "Quiz" : "Poll") +
         " &middot; " + std::to_string(results.responses) +
         (results.responses == 1 ? " response" : " responses") + "</p>\n";
  if (results.answers_hidden) out += "<p class=\"meta\">" + html(kAnswersHiddenNote) + "</p>\n";
  for (const QuestionResult& question : results.questions)
    out += question_section(results, question);
  if (results.quiz()) out += quiz_section(results);
  return out + "</main>\n</body>\n</html>\n";
}
