/*
 * Gives tests a console with a set clock and short ways to make and read back the data they need.
 * The builders fill question and menu records from a few arguments, and write_questions() and
 * write_menu() put them on disk. After an operation has run, menu_records() reads the menu file
 * back and times_shown() searches the screen.
 */
#pragma once

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/question_file.h"
#include "local/local_test_support.h"
#include "platform/dos/clock.h"
#include "platform/testing/test_dir.h"

// A sysop at the console in a fresh door directory, on 5 January 1993.
class SysopTest : public LocalConsoleTest {
 protected:
  void SetUp() override {
    LocalConsoleTest::SetUp();
    set_clock_source(&clock_);
  }
  void TearDown() override {
    // The source points at a member of this fixture, so it is taken back before the fixture is
    // destroyed.
    set_clock_source(nullptr);
    LocalConsoleTest::TearDown();
  }

  // A question as typed: its lines, its answers, the correct letter ('*' in a
  // poll) and the point value.
  static QuestionRecord typed_question(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& answers, char correct,
                                       int points) {
    QuestionRecord q;
    q.QuestionText = join_lines(lines);
    set_answers(q, answers);
    q.CorrectAnswer = correct;
    q.PointValue = static_cast<int16_t>(points);
    return q;
  }
  // Question k: "Question k?" with the answers "Answer 1" and on.
  static QuestionRecord question(int k, char correct = 'A', int points = 0, int answers = 3) {
    std::vector<std::string> texts;
    for (int a = 1; a <= answers; ++a) texts.push_back("Answer " + std::to_string(a));
    return typed_question({"Question " + std::to_string(k) + "?"}, texts, correct, points);
  }
  static void write_questions(const std::string& name, const std::vector<QuestionRecord>& records,
                              const std::string& tag = "The tag line") {
    QuestionFileHeader header;
    header.TagLine = tag;
    create_question_file(name, header, records);
  }
  // The three setting letters follow the type: a quiz gets "Y", "N", "N", a poll gets blanks.
  static MenuRecord menu(const std::string& name, const std::string& disk, char type = 'Q',
                         int questions = 2) {
    MenuRecord record;
    record.MenuName = name;
    record.DiskName = disk;
    record.Type = type;
    record.NumberOfQuestions = static_cast<int16_t>(questions);
    record.ShowCorrectAnswers = type == 'Q' ? 'Y' : ' ';
    record.PointValues = type == 'Q' ? 'N' : ' ';
    record.Timed = type == 'Q' ? 'N' : ' ';
    // Five days before the fixture's clock, so a record dated by that clock can be told from one
    // written here.
    record.DateAdded = "12/31/92";
    return record;
  }
  void write_menu(const std::vector<MenuRecord>& records) const {
    std::string bytes;
    // Records lie end to end with no header before them: record n, counted from 0, starts at n *
    // kSize.
    for (const MenuRecord& record : records) bytes += record.to_bytes();
    dir_.write(kMenuFileName, bytes);
  }
  std::vector<MenuRecord> menu_records() const {
    const std::string bytes = dir_.read(kMenuFileName);
    std::vector<MenuRecord> records;
    // Stops at the last whole record: a tail shorter than kSize is left out without a failure, so
    // the file's exact length needs its own check.
    for (size_t at = 0; at + MenuRecord::kSize <= bytes.size(); at += MenuRecord::kSize) {
      records.push_back(MenuRecord::from_bytes(bytes.substr(at, MenuRecord::kSize)));
    }
    return records;
  }
  // Occurrences of text on the screen.
  static int times_shown(const std::string& text) {
    const std::string all = screen();
    int count = 0;
    // The search resumes one place after each hit, so overlapping hits count too: "--" is found
    // twice in "---".
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
    return count;
  }

  TestDir dir_;
  ManualClock clock_{DosDateTime{1993, 1, 5, 12, 0, 0}};
};
