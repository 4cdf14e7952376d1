// Builds the sample door directory from its readable source:
//   make_sample_door SOURCE_DIR OUTPUT_DIR
// SOURCE_DIR/selections.txt becomes ZTMENU.DAT and one NAME.QUE per
// selection; ZTDOOR.CFG and DOOR.SYS are copied with the CR LF line ends a
// board writes. The format of selections.txt is described at its top.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/menu_file.h"
#include "common/question_file.h"

namespace {

// One question as the source gives it. A question without a "correct" key keeps '*', and one
// without a "value" key is worth 0.
struct Question {
  std::vector<std::string> lines;
  std::vector<std::string> answers;
  char correct = '*';
  int value = 0;
};

// The defaults stand for each key the source leaves out: an untimed quiz, with neither correct
// answers shown nor points.
struct Selection {
  std::string name, disk, date, tag;
  bool quiz = true, show_correct = false, points = false;
  int seconds = 0;  // 0: untimed
  std::vector<Question> questions;
};

// Ends the program with status 1. parse runs before main touches the output directory, so a
// mistake in the source leaves earlier output as it was.
[[noreturn]] void fail(int line, const std::string& why) {
  std::cerr << "selections.txt:" << line << ": " << why << "\n";
  std::exit(1);
}

// The CR is in the set because getline leaves it on lines that end in CR LF.
std::string trim(const std::string& text) { return trim_blanks(text, " \t\r"); }

bool yes(const std::string& value) { return value == "Y" || value == "y"; }

// Keys apply to the selection last opened, and answers to its last question, so the order of lines
// carries the structure.
std::vector<Selection> parse(std::istream& in) {
  std::vector<Selection> selections;
  std::string raw;
  int number = 0;
  bool question_open = false;  // the last key was "question"
  while (std::getline(in, raw)) {
    ++number;
    std::string line = trim(raw);
    // A blank or comment line also closes the open question: two "question" lines in a row make
    // one question of two lines, but with a blank line between them they make two questions.
    if (line.empty() || line[0] == '#') {
      question_open = false;
      continue;
    }
    // Only the first colon divides, so "tag: Time: noon" gives the value "Time: noon".
    size_t colon = line.find(':');
    if (colon == std::string::npos) fail(number, "expected key: value");
    std::string key = trim(line.substr(0, colon));
    std::string value = trim(line.substr(colon + 1));
    if (key == "selection") {
      selections.emplace_back().name = value;
      question_open = false;
      continue;
    }
    if (selections.empty()) fail(number, "a selection must come first");
    // Taken afresh for each line, since adding a selection may move the vector's elements.
    Selection& s = selections.back();
    if (key == "question") {
      if (!question_open) s.questions.emplace_back();
      s.questions.back().lines.push_back(value);
      question_open = true;
      continue;
    }
    question_open = false;
    if (key == "disk") {
      s.disk = value;
    } else if (key == "type") {
      // Any value but "quiz" makes a poll.
      s.quiz = value == "quiz";
    } else if (key == "show-correct") {
      s.show_correct = yes(value);
    } else if (key == "points") {
      s.points = yes(value);
    } else if (key == "timed") {
      s.seconds = std::stoi(value);
    } else if (key == "date") {
      s.date = value;
    } else if (key == "tag") {
      s.tag = value;
    } else if (key == "answer" || key == "correct" || key == "value") {
      // A new selection starts with no questions, so an answer can't attach to the previous
      // selection's last one.
      if (s.questions.empty()) fail(number, key + " before any question");
      Question& q = s.questions.back();
      if (key == "answer") q.answers.push_back(value);
      // Just the first character counts; an empty value means '*'.
      if (key == "correct") q.correct = value.empty() ? '*' : value[0];
      if (key == "value") q.value = std::stoi(value);
    } else {
      fail(number, "unknown key " + key);
    }
  }
  return selections;
}

// Uses bare file names and appends to the menu, so the output directory must be current and the
// old ZTMENU.DAT gone before the call.
void write_sample_files(const std::vector<Selection>& selections) {
  for (const Selection& s : selections) {
    std::vector<QuestionRecord> records;
    for (const Question& q : s.questions) {
      QuestionRecord record;
      record.QuestionText = join_lines(q.lines);
      set_answers(record, q.answers);
      // A poll gets '*' and 0 points whatever its source says. A quiz question with "value: 5"
      // also gets 0 unless its selection has "points: Y".
      record.CorrectAnswer = s.quiz ? q.correct : '*';
      record.PointValue = static_cast<int16_t>(s.quiz && s.points ? q.value : 0);
      records.push_back(record);
    }
    QuestionFileHeader header;
    header.TagLine = s.tag;
    MenuRecord menu;
    menu.MenuName = s.name;
    menu.DiskName = s.disk;
    menu.Type = s.quiz ? 'Q' : 'P';
    // Counted from the records built above, so the menu agrees with the question file.
    menu.NumberOfQuestions = static_cast<int16_t>(records.size());
    // Both flags are blank for a poll, which tells "does not apply" from a quiz's 'N'.
    menu.ShowCorrectAnswers = s.quiz ? (s.show_correct ? 'Y' : 'N') : ' ';
    menu.PointValues = s.quiz ? (s.points ? 'Y' : 'N') : ' ';
    menu.Timed = s.seconds > 0 ? 'Y' : 'N';
    menu.SecondsPerQuestion = static_cast<int16_t>(s.seconds);
    menu.DateAdded = s.date;
    create_question_file(menu.question_file_name(), header, records);
    append_menu_record(menu);
  }
}

// Trimming drops a CR already there, so CR LF input isn't given a second one; binary mode writes
// the line ends exactly as given.
void copy_with_crlf(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::ifstream in(from);
  if (!in) {
    std::cerr << "cannot read " << from << "\n";
    std::exit(1);
  }
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  std::string line;
  while (std::getline(in, line)) out << trim(line) << "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_sample_door SOURCE_DIR OUTPUT_DIR\n";
    return 2;
  }
  // Absolute before the change into the output directory below, so that both
  // may be given relative to where the tool was started.
  const std::filesystem::path source = std::filesystem::absolute(argv[1]);
  const std::filesystem::path output = std::filesystem::absolute(argv[2]);
  std::ifstream in(source / "selections.txt");
  if (!in) {
    std::cerr << "cannot read " << (source / "selections.txt") << "\n";
    return 1;
  }
  std::vector<Selection> selections = parse(in);
  std::filesystem::create_directories(output);
  std::filesystem::current_path(output);
  // A fresh directory each build: the caller file and response files of
  // earlier sample runs are left alone, the menu and questions rewritten.
  std::filesystem::remove("ZTMENU.DAT");
  // Comes after the removal above; otherwise a second build would append the same selections to
  // the old menu.
  write_sample_files(selections);
  copy_with_crlf(source / "ZTDOOR.CFG", output / "ZTDOOR.CFG");
  copy_with_crlf(source / "DOOR.SYS", output / "DOOR.SYS");
  return 0;
}
