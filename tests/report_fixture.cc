/*
 * Builds a door directory on disk for the report tests: configuration, user file, menu, and a
 * question and a response file for each quiz or poll. The constructor passes one menu string
 * through successive write_selection calls, which append a record to it and write a .QUE file, and
 * it saves the string only after the last call. The order of those calls is therefore the order of
 * the menu. The scores in trivia_responses must agree with the answer key and points the
 * constructor gives.
 */
#include "tests/report_fixture.h"

#include "common/menu_file.h"
#include "common/question_file.h"

namespace {

// Text must be no longer than width, since the subtraction is unsigned and would wrap to a huge
// count.
std::string padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

struct Question {
  std::vector<std::string> lines;
  std::vector<std::string> answers;
  char correct;
  int16_t points;
};

void write_selection(const DoorDir& dir, std::string* menu, const std::string& name,
                     const std::string& disk, char type, char points, char timed,
                     const std::string& tag, const std::vector<Question>& questions) {
  MenuRecord record;
  record.MenuName = name;
  record.DiskName = disk;
  record.Type = type;
  record.NumberOfQuestions = static_cast<int16_t>(questions.size());
  record.ShowCorrectAnswers = 'Y';
  record.PointValues = points;
  record.Timed = timed;
  record.SecondsPerQuestion = static_cast<int16_t>(timed == 'Y' ? 30 : 0);
  record.DateAdded = "01/05/93";
  *menu += record.to_bytes();
  QuestionFileHeader header;
  header.TagLine = tag;
  std::string que = header.to_bytes();
  for (const Question& q : questions) {
    QuestionRecord r;
    r.QuestionText = join_lines(q.lines);
    set_answers(r, q.answers);
    r.CorrectAnswer = q.correct;
    r.PointValue = q.points;
    que += r.to_bytes();
  }
  dir.write_file(disk + ".QUE", que);
}

}  // namespace

// The scores are typed by hand against the key B, B, A worth 10, 20 and 10: BBB misses the last
// question, so it has 2 right and 10 + 20 = 30 points. Caller numbers run from 1 to the count of
// names the constructor lists for the same variant.
std::string trivia_responses(int variant) {
  // caller, answers, right, points
  const struct {
    int caller;
    const char* answers;
    int right;
    int points;
  } first[] = {{1, "BBA", 3, 40}, {2, "A#A", 1, 10}, {3, "BBB", 2, 30},
               {4, "CCA", 1, 10}, {5, "B##", 1, 10}, {6, "BBA", 3, 40}},
    second[] = {{1, "BAA", 2, 20}, {2, "BBA", 3, 40}, {3, "ACA", 1, 10}},
    third[] = {{1, "BBA", 3, 40}, {2, "#BA", 2, 30}};
  std::string bytes;
  // Generic because the three arrays differ in length; a reference keeps the array type the range
  // loop needs.
  auto add = [&](const auto& rows) {
    for (const auto& row : rows)
      bytes += response_bytes(row.caller, row.answers, row.right, row.points);
  };
  if (variant == 0) add(first);
  if (variant == 1) add(second);
  if (variant == 2) add(third);
  return bytes;
}

ReportBoard::ReportBoard(const std::string& board, int variant) {
  dir.write_config("GAP", board);
  const std::vector<std::string> callers[] = {
      {"ANN LEE", "BOB JOHNSON", "ZO\x89 KING", "<b>CAROL</b> & CO", "DAVE", "EVE ADAMS"},
      {"FRANK", "GRACE HOPPER", "HEIDI"},
      {"IVAN", "JUDY"},
  };
  std::string users;
  // The variant indexes the array directly, so it must be 0, 1 or 2.
  for (const std::string& name : callers[variant]) users += padded(name, 25);
  dir.write_file("ZTUSERS.DAT", users);
  std::string menu;
  write_selection(dir, &menu, "Friday Trivia", "TRIVIA", 'Q', 'Y', 'Y',
                  "Test your wits every Friday!",
                  {{{"What Is 2 + 2?"}, {"Three", "Four", "Five"}, 'B', 10},
                   {{"Which Planet Is The Largest In Our Solar System, By Mass And By",
                     "Volume, Of All Eight?"},
                    {"Mars", "Jupiter", "Venus", "Saturn"},
                    'B',
                    20},
                   {{"The Capital Of France?"}, {"Paris", "Rome", "Madrid"}, 'A', 10}});
  dir.write_file("TRIVIA.RES", trivia_responses(variant));
  if (variant != 0) {
    dir.write_file("ZTMENU.DAT", menu);
    return;
  }
  write_selection(dir, &menu, "Best Pet", "PETS", 'P', 'N', 'N', "",
                  {{{"Which Pet Is Best?"}, {"Cat", "Dog", "Fish"}, '*', 0}});
  // One vote for Cat, two for Dog and one for Fish; callers 3 and 4 did not vote.
  dir.write_file("PETS.RES", response_bytes(1, "A", 0, 0) + response_bytes(2, "B", 0, 0) +
                                 response_bytes(5, "B", 0, 0) + response_bytes(6, "C", 0, 0));
  write_selection(dir, &menu, "Capitals", "CAPS", 'Q', 'N', 'N', "Know your capitals",
                  {{{"Capital Of Spain?"}, {"Madrid", "Lisbon"}, 'A', 0},
                   {{"Capital Of Italy?"}, {"Milan", "Rome"}, 'B', 0}});
  // The records are not in caller order: 4, 2, 3, with 2, 1 and 0 right against the key A, B.
  dir.write_file("CAPS.RES", response_bytes(4, "AB", 2, 0) + response_bytes(2, "AA", 1, 0) +
                                 response_bytes(3, "BA", 0, 0));
  dir.write_file("ZTMENU.DAT", menu);
}
