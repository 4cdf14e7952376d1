/*
 * Turns trivia JSON into ImportedQuestion entries: it parses the text, checks the outer object,
 * then converts the results in order. A fault in any result throws ImportProblem, so the caller
 * gets either the full list or nothing. Problems with the document as a whole carry number 0,
 * those in a result its position counted from 1. One generator serves the whole list, so the order
 * of the results affects where correct answers land.
 */
#include "maker/open_trivia_reader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "maker/html_entities.h"

namespace {

using Json = nlohmann::json;

// A string member of a result, decoded.
std::string text_of(const Json& result, const char* key, int number) {
  const auto it = result.find(key);
  if (it == result.end() || !it->is_string()) {
    throw ImportProblem(std::string("\"") + key + "\" is missing or not a string", number, 0);
  }
  // References are decoded after parsing, so a quotation mark that comes out of one cannot end the
  // JSON string early.
  return DecodeHtmlEntities(it->get<std::string>());
}

// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string plain(const char* what) {
  std::string text = what;
  if (text.rfind("[json.exception.", 0) == 0) {
    // The tag ends at the first "] ", and both of those characters go with it. A message without
    // the tag is returned unchanged.
    const size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

}  // namespace

std::vector<ImportedQuestion> ReadOpenTrivia(const std::string& text, uint32_t seed) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& e) {
    throw ImportProblem("not JSON: " + plain(e.what()), 0, 0);
  }
  if (!document.is_object()) throw ImportProblem("not an Open Trivia DB object", 0, 0);
  const auto code = document.find("response_code");
  if (code == document.end() || !code->is_number_integer()) {
    throw ImportProblem("\"response_code\" is missing", 0, 0);
  }
  // The code is tested before "results", so a refusal by the bank is reported as such even when
  // the list is empty or absent.
  if (code->get<int64_t>() != 0) {
    throw ImportProblem(
        "response_code " + std::to_string(code->get<int64_t>()) + " (the bank sent no questions)",
        0, 0);
  }
  const auto results = document.find("results");
  if (results == document.end() || !results->is_array()) {
    throw ImportProblem("\"results\" is missing or not an array", 0, 0);
  }

  // mt19937's sequence is the same in every library; each place is drawn
  // from it directly, not through a distribution whose results may differ.
  std::mt19937 places(seed);
  std::vector<ImportedQuestion> questions;
  for (const Json& result : *results) {
    const int number = static_cast<int>(questions.size()) + 1;
    if (!result.is_object()) throw ImportProblem("a result is not an object", number, 0);
    ImportedQuestion question;
    question.question.utf8 = text_of(result, "question", number);
    const std::string type = text_of(result, "type", number);
    const std::string correct = text_of(result, "correct_answer", number);
    if (type == "boolean") {
      if (correct != "True" && correct != "False") {
        throw ImportProblem(
            "a boolean question's answer is \"True\" or \"False\", not \"" + correct + "\"", number,
            0);
      }
      // The order is fixed and draws nothing from the generator; "incorrect_answers" is not read
      // for this type.
      question.answers = {{"True", 0}, {"False", 0}};
      question.correct = correct == "True" ? 'A' : 'B';
    } else if (type == "multiple") {
      const auto incorrect = result.find("incorrect_answers");
      if (incorrect == result.end() || !incorrect->is_array()) {
        throw ImportProblem("\"incorrect_answers\" is missing or not an array", number, 0);
      }
      for (const Json& answer : *incorrect) {
        if (!answer.is_string())
          throw ImportProblem("an incorrect answer is not a string", number, 0);
        question.answers.push_back({DecodeHtmlEntities(answer.get<std::string>()), 0});
      }
      // Three incorrect answers give places 0 to 3, where 3 appends at the end. Place 1 puts the
      // correct answer second, as letter B. Each multiple question takes exactly one draw, so
      // adding or removing one shifts the draws of those after it.
      const size_t place = places() % (question.answers.size() + 1);
      question.answers.insert(question.answers.begin() + static_cast<std::ptrdiff_t>(place),
                              {correct, 0});
      // The cap keeps the letter from going past 'Z'.
      question.correct = static_cast<char>('A' + std::min<size_t>(place, 25));
    } else {
      throw ImportProblem("\"type\" is \"multiple\" or \"boolean\", not \"" + type + "\"", number,
                          0);
    }
    questions.push_back(question);
  }
  return questions;
}
