#include "maker/moodle_xml_reader.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "maker/html_text.h"
#include "maker/quoted_text.h"

namespace {

// No question or answer text comes near this; a longer one is refused
// rather than held.
constexpr size_t kMaxText = 64 * 1024;

// libxml2's callbacks are C: nothing may be thrown through them.
int read_input(void* context, char* buffer, int length) {
  try {
    auto* input = static_cast<BankInput*>(context);
    return static_cast<int>(input->read(buffer, static_cast<size_t>(length)));
  } catch (...) {
    return -1;
  }
}

int close_input(void* /*context*/) { return 0; }

// libxml2 writes what it has no handler for on standard error; every
// problem it finds here comes through the reader's handler instead.
void quiet(void* /*context*/, const char* /*format*/, ...) {}

std::string text_of(const xmlChar* text) {
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// An element's attribute, "" when it has none.
std::string attribute(xmlTextReaderPtr reader, const char* name) {
  xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
  std::string text = text_of(value);
  xmlFree(value);
  return text;
}

struct MoodleAnswer {
  std::string text;
  double fraction = 0;
  int line = 0;
};

class MoodleReader {
 public:
  MoodleReader(BankInput& input, QuestionSink& sink) : sink_(sink) {
    xmlSetGenericErrorFunc(nullptr, quiet);
    reader_ = xmlReaderForIO(read_input, close_input, &input, nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOCDATA);
    if (reader_ != nullptr) xmlTextReaderSetStructuredErrorHandler(reader_, on_error, this);
  }
  ~MoodleReader() {
    if (reader_ != nullptr) xmlFreeTextReader(reader_);
  }
  MoodleReader(const MoodleReader&) = delete;
  MoodleReader& operator=(const MoodleReader&) = delete;

  void run() {
    if (reader_ == nullptr) {
      fail("the XML reader could not start");
      return;
    }
    int status = xmlTextReaderRead(reader_);
    while (status == 1 && !stopped_) {
      status = step();
    }
    if (status < 0 && !stopped_) fail(error_.empty() ? "not well-formed XML" : error_, error_line_);
  }

 private:
  static void on_error(void* context, xmlErrorPtr error) {
    auto* self = static_cast<MoodleReader*>(context);
    if (error == nullptr || error->level < XML_ERR_ERROR || !self->error_.empty()) return;
    try {
      self->error_ =
          "not well-formed XML: " +
          escaped_text(
              trim_blanks(text_of(reinterpret_cast<const xmlChar*>(error->message)), " \t\r\n"),
              200);
      self->error_line_ = error->line;
    } catch (...) {
      // Out of memory even for the message: the reading fails all the same.
    }
  }

  void fail(const std::string& what, int line = 0) {
    stopped_ = true;
    sink_.problem({what, 0, line, true});
  }

  // The line the reader's node begins on (the parser itself reads ahead).
  int line() const {
    xmlNodePtr node = xmlTextReaderCurrentNode(reader_);
    const long at = node != nullptr ? xmlGetLineNo(node) : -1;
    return at > 0 ? static_cast<int>(at) : xmlTextReaderGetParserLineNumber(reader_);
  }

  std::string name() const { return text_of(xmlTextReaderConstLocalName(reader_)); }

  bool element() const { return xmlTextReaderNodeType(reader_) == XML_READER_TYPE_ELEMENT; }

  // One node at the top: the <quiz>, or a question in it. Returns the
  // reader's status after moving on.
  int step() {
    const int type = xmlTextReaderNodeType(reader_);
    if (type == XML_READER_TYPE_DOCUMENT_TYPE) {
      fail("a DOCTYPE, which Moodle XML never has");
      return 0;
    }
    if (type != XML_READER_TYPE_ELEMENT) return xmlTextReaderRead(reader_);
    const int depth = xmlTextReaderDepth(reader_);
    if (depth == 0) {
      if (name() != "quiz") {
        fail("not Moodle XML: the root element is <" + name() + ">, not <quiz>", line());
        return 0;
      }
      return xmlTextReaderRead(reader_);
    }
    if (depth == 1 && name() == "question") return question();
    return xmlTextReaderNext(reader_);
  }

  // The text of the <text> element the reader is on, or nullopt when it is
  // too long to be a question's.
  std::optional<std::string> text_element() {
    xmlChar* content = xmlTextReaderReadString(reader_);
    std::string text = text_of(content);
    xmlFree(content);
    if (text.size() > kMaxText) return std::nullopt;
    return text;
  }

  // A <questiontext> or an <answer>: the text of its <text>, as plain text
  // (from HTML when its format says so, or says nothing and `html`).
  std::optional<std::string> text_within(const std::string& format, bool html,
                                         ImportedQuestion& q) {
    const int depth = xmlTextReaderDepth(reader_);
    std::optional<std::string> found;
    if (xmlTextReaderIsEmptyElement(reader_) != 0) return std::string();
    int status = xmlTextReaderRead(reader_);
    while (status == 1 && xmlTextReaderDepth(reader_) > depth) {
      if (element() && xmlTextReaderDepth(reader_) == depth + 1 && name() == "text") {
        const std::optional<std::string> text = text_element();
        if (!text) {
          q.add_problem("a text of more than " + std::to_string(kMaxText) + " bytes", line());
          found = std::string();
        } else {
          const bool from_html = format == "html" || (format.empty() && html);
          found = from_html ? HtmlText(*text) : OneLineText(*text);
        }
        status = xmlTextReaderNext(reader_);
        continue;
      }
      status = element() ? xmlTextReaderNext(reader_) : xmlTextReaderRead(reader_);
    }
    if (status < 0) return std::nullopt;
    return found.value_or("");
  }

  int question() {
    const std::string type = attribute(reader_, "type");
    const int at = line();
    if (type == "category") return xmlTextReaderNext(reader_);
    ImportedQuestion q;
    q.number = ++count_;
    q.line = at;
    q.question.line = at;
    if (type != "multichoice" && type != "truefalse") {
      q.add_problem(
          "a question of type " + quoted_text(type) + ", not multiple choice or true/false", at);
      q.not_a_question = true;
      const int status = xmlTextReaderNext(reader_);
      if (!sink_.question(std::move(q))) stopped_ = true;
      return status;
    }
    std::vector<MoodleAnswer> answers;
    size_t answer_count = 0;
    const int depth = xmlTextReaderDepth(reader_);
    int status = xmlTextReaderIsEmptyElement(reader_) != 0 ? xmlTextReaderNext(reader_)
                                                           : xmlTextReaderRead(reader_);
    while (status == 1 && xmlTextReaderDepth(reader_) > depth) {
      if (!element() || xmlTextReaderDepth(reader_) != depth + 1) {
        status = xmlTextReaderRead(reader_);
        continue;
      }
      const std::string part = name();
      const std::string format = attribute(reader_, "format");
      if (part == "questiontext") {
        // Moodle's own defaults: HTML for a question, its auto-format (plain
        // text) for an answer.
        q.question.utf8 = text_within(format, true, q).value_or("");
      } else if (part == "answer") {
        MoodleAnswer answer;
        answer.line = line();
        answer.fraction = std::strtod(attribute(reader_, "fraction").c_str(), nullptr);
        answer.text = text_within(format, false, q).value_or("");
        // Far more answers than a question holds are counted, not kept.
        if (++answer_count <= 64) answers.push_back(answer);
      } else {
        status = xmlTextReaderNext(reader_);
        continue;
      }
      // On the part's end (or the empty part itself): on to what follows.
      status = xmlTextReaderRead(reader_);
    }
    if (status < 0) return status;
    take_answers(type, answers, answer_count, q);
    if (!sink_.question(std::move(q))) stopped_ = true;
    return status;
  }

  static void take_answers(const std::string& type, const std::vector<MoodleAnswer>& answers,
                           size_t count, ImportedQuestion& q) {
    std::vector<size_t> right;
    std::vector<size_t> part_marks;
    for (size_t i = 0; i < answers.size(); ++i) {
      if (answers[i].fraction >= 100) {
        right.push_back(i);
      } else if (answers[i].fraction > 0) {
        part_marks.push_back(i);
      }
    }
    if (right.size() > 1 || (!part_marks.empty() && right.empty())) {
      q.add_problem("several right answers (a multiple-response question); the door takes one",
                    q.line);
    } else if (!part_marks.empty()) {
      q.add_problem("answer " + std::string(1, static_cast<char>('A' + part_marks[0])) +
                        " gives part marks; the door's answers are right or wrong",
                    answers[part_marks[0]].line);
    } else if (right.empty()) {
      q.add_problem("no answer has fraction 100 (the right one)", q.line);
    }
    if (type == "truefalse") {
      q.answers = {{"True", q.line}, {"False", q.line}};
      if (answers.size() != 2) {
        q.add_problem("a true/false question has 2 answers, this one " + std::to_string(count),
                      q.line);
        return;
      }
      if (right.size() == 1) {
        const std::string said = OneLineText(answers[right[0]].text);
        q.correct = said == "false" || said == "False" ? 'B' : 'A';
        q.correct_line = answers[right[0]].line;
      }
      return;
    }
    for (const MoodleAnswer& answer : answers) q.answers.push_back({answer.text, answer.line});
    if (count > answers.size()) {
      q.add_problem("more than 64 answers", q.line);
      return;
    }
    if (right.size() == 1) {
      q.correct = static_cast<char>('A' + std::min<size_t>(right[0], 25));
      q.correct_line = answers[right[0]].line;
    }
  }

  xmlTextReaderPtr reader_ = nullptr;
  QuestionSink& sink_;
  int count_ = 0;
  bool stopped_ = false;
  std::string error_;
  int error_line_ = 0;
};

}  // namespace

void ReadMoodleXml(BankInput& input, QuestionSink& sink) { MoodleReader(input, sink).run(); }
