#include "maker/import_command.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "common/question_file.h"
#include "common/question_limits.h"
#include "common/upper_case.h"
#include "local/command_line.h"
#include "local/cp437_from_utf8.h"
#include "local/dos_base_name.h"
#include "maker/aiken_reader.h"
#include "maker/imported_question.h"
#include "maker/open_trivia_reader.h"
#include "maker/question_wrap.h"
#include "platform/dos/dos_file.h"

namespace {

constexpr size_t kTagMax = 79;

struct ImportSettings {
  std::string file;  // as given, for messages
  std::string name;
  bool poll = false;
  int16_t points = 0;
  std::string tag;  // CP437
  uint32_t seed = 1;
};

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandFailure(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw CommandFailure(path + ": cannot be read");
  return text.str();
}

// FILE's base name without its extension, upper case: "banks/Capitals.txt" is CAPITALS.
std::string default_name(const std::string& path) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  const size_t dot = base.find('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return upper_case(base);
}

std::string cp437(const ImportedText& text, const std::string& what, int number) {
  std::string problem;
  std::optional<std::string> bytes = cp437_from_utf8(text.utf8, &problem);
  if (!bytes) throw ImportProblem(what + ": " + problem, number, text.line);
  return *bytes;
}

QuestionRecord make_record(const ImportedQuestion& imported, int number,
                           const ImportSettings& settings) {
  const std::string question = cp437(imported.question, "question", number);
  if (question.empty())
    throw ImportProblem("the question is empty", number, imported.question.line);
  const std::optional<std::vector<std::string>> lines = WrapQuestion(question);
  if (!lines) {
    throw ImportProblem("the question does not fit three lines of " +
                            std::to_string(kQuestionLineChars) + " characters",
                        number, imported.question.line);
  }
  const size_t count = imported.answers.size();
  if (count < kMinAnswers || count > kMaxAnswers) {
    throw ImportProblem("a question has " + std::to_string(kMinAnswers) + " to " +
                            std::to_string(kMaxAnswers) + " answers, this one " +
                            std::to_string(count),
                        number, imported.question.line);
  }
  std::vector<std::string> entries;
  for (size_t k = 0; k < count; ++k) {
    const ImportedText& answer = imported.answers[k];
    const std::string letter(1, answer_letter(static_cast<int>(k) + 1));
    const std::string text = cp437(answer, "answer " + letter, number);
    if (text.empty() || text.size() > kAnswerChars) {
      throw ImportProblem("answer " + letter + " has 1 to " + std::to_string(kAnswerChars) +
                              " characters, this one " + std::to_string(text.size()),
                          number, answer.line);
    }
    entries.push_back(answer_entry(static_cast<int>(k) + 1, text));
  }
  const std::string answers = join_lines(entries);
  // The screens would cut the rest off; nothing a bank gives is lost here.
  if (answers.size() > decltype(QuestionRecord::Answers)::kWidth) {
    throw ImportProblem(
        "the answers take " + std::to_string(answers.size()) + " characters; a question holds 1560",
        number, imported.question.line);
  }
  char correct = '*';
  if (!settings.poll) {
    correct = imported.correct;
    if (correct < 'A' || correct > answer_letter(static_cast<int>(count))) {
      throw ImportProblem(std::string("the correct answer ") + correct + " is not among A to " +
                              answer_letter(static_cast<int>(count)),
                          number, imported.correct_line);
    }
  }
  // The fields as the question entry screen fills them.
  QuestionRecord record;
  record.QuestionText = join_lines(*lines);
  record.AnswerCount = static_cast<int16_t>(count);
  record.Answers = answers;
  record.CorrectAnswer = correct;
  record.PointValue = settings.poll ? 0 : settings.points;
  return record;
}

std::string where(const ImportSettings& settings, const ImportProblem& problem) {
  std::string text = settings.file + ": ";
  if (problem.line() > 0) text += "line " + std::to_string(problem.line()) + ": ";
  if (problem.question() > 0) text += "question " + std::to_string(problem.question()) + ": ";
  return text + problem.what();
}

ImportSettings read_settings(const std::string& file, CommandArguments& arguments) {
  ImportSettings settings;
  settings.file = file;
  const std::optional<std::string> name = arguments.value("--name");
  settings.poll = arguments.flag("--poll");
  const std::optional<int32_t> points = arguments.number("--points", 1, kMaxPointValue);
  const std::optional<std::string> tag = arguments.value("--tag");
  const std::optional<int32_t> seed = arguments.number("--seed", 0, INT32_MAX);
  arguments.finish();
  if (settings.poll && points) throw CommandFailure("--points is for a quiz, not with --poll");
  settings.points = static_cast<int16_t>(points.value_or(0));
  settings.seed = static_cast<uint32_t>(seed.value_or(1));
  settings.name = name ? upper_case(*name) : default_name(file);
  if (settings.name.find('.') != std::string::npos) {
    throw CommandFailure(settings.name + ": no extension, please (--name NAME)");
  }
  if (settings.name.size() > 8) {
    throw CommandFailure(settings.name + ": 8 characters maximum (give --name NAME)");
  }
  if (!fits_dos_base_name(settings.name)) {
    throw CommandFailure(settings.name + ": not a valid DOS file name (give --name NAME)");
  }
  if (tag) settings.tag = cp437_option("--tag", *tag, kTagMax);
  return settings;
}

}  // namespace

void ImportCommand(const std::string& file, CommandArguments& arguments) {
  const ImportSettings settings = read_settings(file, arguments);
  const std::string text = read_whole(file);
  std::vector<QuestionRecord> records;
  try {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const bool json = first != std::string::npos && text[first] == '{';
    const std::vector<ImportedQuestion> questions =
        json ? ReadOpenTrivia(text, settings.seed) : ReadAiken(text, settings.poll);
    if (questions.empty() || questions.size() > kMaxQuestions) {
      throw ImportProblem("a file holds 1 to " + std::to_string(kMaxQuestions) +
                              " questions, this one " + std::to_string(questions.size()),
                          0, 0);
    }
    for (size_t k = 0; k < questions.size(); ++k) {
      records.push_back(make_record(questions[k], static_cast<int>(k) + 1, settings));
    }
  } catch (const ImportProblem& problem) {
    throw CommandFailure(where(settings, problem));
  }

  const std::string que_name = settings.name + ".QUE";
  QuestionFileHeader header;
  header.TagLine = settings.tag;
  DosError error = kDosOk;
  QuestionFile que = QuestionFile::create_new(que_name, header, &error);
  if (error == kDosFileExists) throw CommandFailure(que_name + ": that file already exists");
  check_dos(error, que_name);
  try {
    // Each record appended once complete, as the entry screens save them.
    for (const QuestionRecord& record : records) que.append_record(record);
    que.close();
  } catch (...) {
    // A disk that filled up part way leaves no half a quiz behind.
    que.close();
    dos_delete(que_name);
    throw;
  }
  std::printf("%s: %zu question%s, %s\n", que_name.c_str(), records.size(),
              records.size() == 1 ? "" : "s", settings.poll ? "poll" : "quiz");
}
