/*
 * Builds the text record by record, turning each piece from CP437 into UTF-8 as it is added.
 */
#include "maker/aiken_writer.h"

#include "platform/screen/cp437_text.h"

std::string WriteAiken(const std::vector<QuestionRecord>& records) {
  std::string out;
  for (const QuestionRecord& record : records) {
    std::string question;
    // The format gives a question one line; a second one would be read as an answer.
    for (const std::string& line : split_field(record.QuestionText.text())) {
      question += (question.empty() ? "" : " ") + line;
    }
    out += cp437_to_utf8(question) + "\n";
    for (const std::string& entry : split_field(record.Answers.text())) {
      // "A> text": the letter, then the text after "> ".
      const std::string text = entry.size() > 3 ? entry.substr(3) : "";
      out += cp437_to_utf8(entry.substr(0, 1)) + ". " + cp437_to_utf8(text) + "\n";
    }
    // A poll has no right letter to write.
    if (!record.is_poll())
      out += "ANSWER: " + cp437_to_utf8(std::string(1, record.CorrectAnswer)) + "\n";
    out += "\n";
  }
  return out;
}
