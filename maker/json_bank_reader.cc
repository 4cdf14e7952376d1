/*
 * Turns a stream of JSON events into questions for the sink, holding one item at a time. A stack
 * of frames records what each open object or array means to the bank, and the last key read tells
 * where a value belongs. The first known key at the top settles which format the file has. When an
 * item's object closes, its collected members become a question. A fault of the whole file, or a
 * sink that wants no more, makes a callback return false and ends the parse; otherwise a last
 * check looks for members that never came.
 */
#include "maker/json_bank_reader.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "maker/exact_question.h"
#include "maker/json_bank_stream.h"
#include "maker/json_fields.h"
#include "maker/open_trivia_reader.h"
#include "maker/quoted_text.h"

namespace {

using Json = nlohmann::json;

// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string plain(const char* what) {
  std::string text = what;
  if (text.rfind("[json.exception.", 0) == 0) {
    const size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

// Deeper than any bank nests: past it the file is refused, so the parser's
// own stack stays small too.
constexpr size_t kMaxDepth = 64;

class BankHandler : public nlohmann::json_sax<Json> {
 public:
  BankHandler(uint32_t seed, QuestionSink& sink, const JsonBankStream& stream)
      : places_(seed), sink_(sink), stream_(stream) {}

  // After the parse: what the whole file still lacks.
  void finish() {
    if (stopped_) return;
    if (flavour_ == Flavour::kOwn) {
      if (!kind_) {
        fail("\"kind\" is missing");
      } else if (!listed_) {
        fail("\"questions\" is missing or not an array");
      }
    } else if (!bare_) {
      // A bare array has no members to miss. An object with no known key, such as {}, also comes
      // here and is told it lacks its response code.
      if (!response_code_) {
        fail("\"response_code\" is missing");
      } else if (!listed_) {
        fail("\"results\" is missing or not an array");
      }
    }
  }

  bool null() override { return scalar(JsonValue{}); }
  bool boolean(bool /*value*/) override { return scalar(JsonValue{}); }
  bool number_integer(number_integer_t value) override {
    JsonValue v;
    v.kind = JsonValue::Kind::kInteger;
    v.integer = value;
    return scalar(v);
  }
  bool number_unsigned(number_unsigned_t value) override {
    // A number beyond INT64_MAX would not fit the signed integer, so it becomes a default
    // JsonValue instead of wrapping to a negative one.
    if (value > static_cast<number_unsigned_t>(INT64_MAX)) return scalar(JsonValue{});
    return number_integer(static_cast<number_integer_t>(value));
  }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override {
    return scalar(JsonValue{});
  }
  bool string(string_t& value) override {
    JsonValue v;
    v.kind = JsonValue::Kind::kString;
    v.text = std::move(value);
    return scalar(v);
  }
  bool binary(binary_t& /*value*/) override { return scalar(JsonValue{}); }

  bool start_object(std::size_t /*elements*/) override { return open(false); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t /*elements*/) override { return open(true); }
  bool end_array() override { return close(); }

  bool key(string_t& name) override {
    // Only the top object's and an item's own members matter; a key inside
    // a value passed over must not rename the member being read.
    if (frames_.empty() || (frames_.back() != Frame::kTop && frames_.back() != Frame::kItem)) {
      return true;
    }
    key_ = std::move(name);
    // Decided once, by the first known key at the top: after "results", a later "kind" is just a
    // member to pass over.
    if (frames_.size() == 1 && flavour_ == Flavour::kUndecided) {
      if (key_ == "response_code" || key_ == "results") flavour_ = Flavour::kOpenTrivia;
      if (key_ == "tag" || key_ == "kind" || key_ == "questions") flavour_ = Flavour::kOwn;
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& error) override {
    // JsonBankStream ends the input inside an overlong string, which the parser takes for a syntax
    // error; asking the stream first gives the real cause.
    if (stream_.too_long()) {
      const int number = frames_.size() >= 2 && in_list() ? items_ : 0;
      fail("a text of more than " + std::to_string(JsonBankStream::kMaxString) +
               " bytes (at byte " + std::to_string(position) + ")",
           number);
    } else {
      // Its last token may be a long run of the bank's own bytes.
      fail("not JSON: " + escaped_text(plain(error.what()), 200));
    }
    return false;
  }

 private:
  enum class Flavour { kUndecided, kOpenTrivia, kOwn };
  // What an open object or array is to the bank.
  enum class Frame { kTop, kList, kItem, kItemArray, kSkip };

  // True inside an item at any depth; an open list alone does not count, so a fault between items
  // gets number 0.
  bool in_list() const {
    for (Frame frame : frames_) {
      if (frame == Frame::kItem) return true;
    }
    return false;
  }

  void fail(const std::string& what, int number = 0) {
    stopped_ = true;
    sink_.problem({what, number, 0, true});
  }

  // An item of a results or questions array that is no object.
  bool not_an_item() {
    // Counted like a proper item, so later numbers still match places in the file: in
    // [{...},7,{...}] the last is 3.
    ++items_;
    ImportedQuestion q;
    q.number = items_;
    q.add_problem(
        flavour_ == Flavour::kOwn ? "a question is not an object" : "a result is not an object", 0);
    q.not_a_question = true;
    return deliver(std::move(q));
  }

  bool deliver(ImportedQuestion q) {
    if (!sink_.question(std::move(q))) stopped_ = true;
    return !stopped_;
  }

  // A list of results or questions begins under the top object's `key_`,
  // or as the top value itself.
  bool begin_list() {
    if (flavour_ == Flavour::kOwn) {
      // The sink must hear quiz or poll before the first question, and close() reads *kind_ for
      // each item, so the list may not open without it.
      if (!kind_) {
        fail("\"kind\" (quiz or poll) comes before \"questions\"");
        return false;
      }
      sink_.described(*kind_ == "poll", tag_);
    }
    listed_ = true;
    frames_.push_back(Frame::kList);
    return true;
  }

  bool open(bool array) {
    // Checked before any frame is pushed, for skipped values too: the 65th level is refused.
    if (frames_.size() >= kMaxDepth) {
      fail("nested more than " + std::to_string(kMaxDepth) + " deep");
      return false;
    }
    const Frame at = frames_.empty() ? Frame::kTop : frames_.back();
    if (frames_.empty()) {
      if (array) {
        bare_ = true;
        flavour_ = Flavour::kOpenTrivia;
        return begin_list();
      }
      frames_.push_back(Frame::kTop);
      return true;
    }
    switch (at) {
      case Frame::kTop:
        // The first array under the format's own key is the list; a second one falls through to
        // kSkip.
        if (frames_.size() == 1 && array && !listed_ &&
            ((flavour_ == Flavour::kOpenTrivia && key_ == "results") ||
             (flavour_ == Flavour::kOwn && key_ == "questions"))) {
          return begin_list();
        }
        break;
      case Frame::kList:
        if (array) {
          if (!not_an_item()) return false;
          break;
        }
        ++items_;
        item_.clear();
        frames_.push_back(Frame::kItem);
        return true;
      case Frame::kItem: {
        JsonValue& member = item_[key_];
        // A repeated key starts afresh, so the last value wins; an object as the value leaves a
        // default JsonValue behind.
        member = JsonValue{};
        if (array) {
          member.kind = JsonValue::Kind::kArray;
          frames_.push_back(Frame::kItemArray);
          return true;
        }
        break;
      }
      case Frame::kItemArray: add_item(JsonValue{}); break;
      case Frame::kSkip: break;
    }
    // Even a value of no interest needs a frame, since close() pops one for each end.
    frames_.push_back(Frame::kSkip);
    return true;
  }

  bool close() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (frame != Frame::kItem) return true;
    const bool own = flavour_ == Flavour::kOwn;
    return deliver(own ? ExactQuestion(item_, items_, *kind_ == "poll")
                       : OpenTriviaQuestion(item_, items_, places_));
  }

  void add_item(JsonValue value) {
    JsonValue& array = item_[key_];
    // Storage stops at kMaxItems while item_count goes on, so a huge array stays small in memory
    // and its true length is still known. key_ still names the array, as key() ignores names
    // inside it.
    if (array.items.size() < JsonValue::kMaxItems) array.items.push_back(std::move(value));
    ++array.item_count;
  }

  bool scalar(JsonValue value) {
    if (frames_.empty()) {
      fail("not a question bank: an object or an array");
      return false;
    }
    switch (frames_.back()) {
      case Frame::kTop: return top_member(value);
      case Frame::kList: return not_an_item();
      case Frame::kItem: item_[key_] = std::move(value); return true;
      case Frame::kItemArray: add_item(std::move(value)); return true;
      case Frame::kSkip: return true;
    }
    return true;
  }

  bool top_member(const JsonValue& value) {
    if (frames_.size() != 1) return true;
    if (flavour_ == Flavour::kOpenTrivia && key_ == "response_code") {
      // Not taken as a code, so finish() will report it as missing.
      if (value.kind != JsonValue::Kind::kInteger) return true;
      response_code_ = value.integer;
      if (value.integer != 0) {
        fail("response_code " + std::to_string(value.integer) + " (the bank sent no questions)");
        return false;
      }
    } else if (flavour_ == Flavour::kOwn && key_ == "kind") {
      if (value.kind != JsonValue::Kind::kString ||
          (value.text != "quiz" && value.text != "poll")) {
        fail("\"kind\" is \"quiz\" or \"poll\", not " + (value.kind == JsonValue::Kind::kString
                                                             ? quoted_text(value.text)
                                                             : std::string("a string")));
        return false;
      }
      kind_ = value.text;
    } else if (flavour_ == Flavour::kOwn && key_ == "tag") {
      // The tag goes to the sink when the list begins, so one that comes later could not be handed
      // on.
      if (value.kind != JsonValue::Kind::kString || listed_) {
        fail("\"tag\" is a string before \"questions\"");
        return false;
      }
      tag_ = value.text;
    } else if (key_ == "results" || key_ == "questions") {
      // True for a scalar under the format's own list key, as in "results":5; the other format's
      // key is passed over. An object in the list's place is left to finish().
      if ((flavour_ == Flavour::kOwn) == (key_ == "questions")) {
        fail("\"" + key_ + "\" is missing or not an array");
        return false;
      }
    }
    return true;
  }

  // One generator serves the whole bank, so a result's place depends on the seed and on the
  // results before it.
  std::mt19937 places_;
  QuestionSink& sink_;
  const JsonBankStream& stream_;
  std::vector<Frame> frames_;
  Flavour flavour_ = Flavour::kUndecided;
  std::string key_;
  JsonFields item_;
  int items_ = 0;
  bool bare_ = false;
  // Set once the list has begun, even if it turns out empty.
  bool listed_ = false;
  bool stopped_ = false;
  std::optional<int64_t> response_code_;
  std::optional<std::string> kind_;
  std::string tag_;
};

}  // namespace

void ReadJsonBank(BankInput& input, uint32_t seed, QuestionSink& sink) {
  JsonBankStream stream(input);
  std::istream in(&stream);
  BankHandler handler(seed, sink, stream);
  // False means the parse ended at a fault already reported or at the sink's wish, so finish()
  // runs just after a full parse.
  if (Json::sax_parse(in, &handler)) handler.finish();
}
