/*
 * Feeds JSON text through ReadJsonBank and checks what the collecting sink, BankRead, ends up
 * with: questions, problems and, for an export, its tag and kind. Small builders wrap results in
 * the outer object or nest objects to a given depth, and three constants hold one question in
 * three encodings. The tests go from good banks through refusals, reading on past bad results and
 * a question file's own export to a sink that stops early.
 */
#include "maker/json_bank_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maker/bank_test_support.h"

namespace {

std::string bank(const std::string& results) {
  return R"({"response_code":0,"results":[)" + results + "]}";
}

// &#039; is the HTML form of an apostrophe, so the question should read Q's? once decoded.
const std::string kMultiple =
    R"({"type":"multiple","question":"Q&#039;s?","correct_answer":"Right","incorrect_answers":["W1","W2","W3"]})";

// One question as the API gives it in each of its encodings (the same
// result fetched with encode=url3986 and encode=base64).
const std::string kHtml =
    R"({"type":"multiple","difficulty":"easy","category":"Entertainment: Books","question":"Who wrote &quot;Dracula&quot;?","correct_answer":"Bram Stoker","incorrect_answers":["Mary Shelley","H. G. Wells","Jules Verne"]})";
// Percent-encoded: %20 is a blank, %22 a quote and %3F a question mark. The keys and the type need
// no escapes.
const std::string kUrl3986 =
    R"({"type":"multiple","difficulty":"easy","category":"Entertainment%3A%20Books","question":"Who%20wrote%20%22Dracula%22%3F","correct_answer":"Bram%20Stoker","incorrect_answers":["Mary%20Shelley","H.%20G.%20Wells","Jules%20Verne"]})";
// The type is encoded as well as the texts, so it has to be decoded before it can be told from a
// wrong one.
const std::string kBase64 =
    R"({"type":"bXVsdGlwbGU=","difficulty":"ZWFzeQ==","category":"RW50ZXJ0YWlubWVudDogQm9va3M=","question":"V2hvIHdyb3RlICJEcmFjdWxhIj8=","correct_answer":"QnJhbSBTdG9rZXI=","incorrect_answers":["TWFyeSBTaGVsbGV5","SC4gRy4gV2VsbHM=","SnVsZXMgVmVybmU="]})";

// Objects within objects, `depth` deep.
std::string nested(int depth) {
  // nested(2) gives {"a":{"a":1}}, whole and well formed, so depth alone is what can be refused.
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

std::vector<std::string> texts(const ImportedQuestion& q) {
  std::vector<std::string> out;
  for (const ImportedText& answer : q.answers) out.push_back(answer.utf8);
  return out;
}

TEST(ReadJsonBank, BooleanAnswersAreTrueThenFalse) {
  const BankRead read = read_json(bank(
      R"({"type":"boolean","question":"Is it?","correct_answer":"False","incorrect_answers":["True"]})"));
  ASSERT_EQ(read.questions.size(), 1u);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.questions[0].question.utf8, "Is it?");
  // The order is fixed and not drawn from the seed, so "False" is B although the JSON gives it
  // first, as the correct answer.
  EXPECT_EQ(texts(read.questions[0]), (std::vector<std::string>{"True", "False"}));
  EXPECT_EQ(read.questions[0].correct, 'B');
}

// The places come from mt19937, whose numbers the language fixes: the same
// file and seed put the correct answers in the same places on every machine.
TEST(ReadJsonBank, TheSeedPlacesTheCorrectAnswerTheSameEverywhere) {
  const std::string text = bank(kMultiple + "," + kMultiple + "," + kMultiple);
  std::string places[2];
  for (uint32_t seed : {1u, 2u}) {
    for (const ImportedQuestion& q : read_json(text, seed).questions) {
      EXPECT_EQ(q.question.utf8, "Q's?");
      ASSERT_EQ(q.answers.size(), 4u);
      // The correct letter less 'A' is the index of its answer: D gives 3.
      EXPECT_EQ(q.answers[static_cast<size_t>(q.correct - 'A')].utf8, "Right");
      // places[0] gathers the letters for seed 1 and places[1] those for seed 2, one per question.
      places[seed - 1] += q.correct;
    }
  }
  // The three results are alike, so differing letters show that the generator runs on from one to
  // the next instead of starting anew.
  EXPECT_EQ(places[0], "BDA");
  EXPECT_EQ(places[1], "ADB");
}

TEST(ReadJsonBank, TheThreeEncodingsGiveTheSameQuestion) {
  const BankRead html = read_json(bank(kHtml));
  ASSERT_EQ(html.questions.size(), 1u);
  EXPECT_EQ(html.questions[0].question.utf8, "Who wrote \"Dracula\"?");
  for (const std::string& result : {kUrl3986, kBase64}) {
    const BankRead read = read_json(bank(result));
    ASSERT_EQ(read.questions.size(), 1u) << result;
    EXPECT_TRUE(read.problems.empty()) << result;
    EXPECT_EQ(read.questions[0].question.utf8, html.questions[0].question.utf8) << result;
    EXPECT_EQ(texts(read.questions[0]), texts(html.questions[0])) << result;
    // Both reads leave out the seed, so the place drawn for the correct answer must agree too.
    EXPECT_EQ(read.questions[0].correct, html.questions[0].correct) << result;
  }
}

TEST(ReadJsonBank, TakesBanksAsTheyCome) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"a bare array of results", "[" + kHtml + "]"},
      {"a byte order mark first", "\xEF\xBB\xBF" + bank(kHtml)},
      {"blanks around the values",
       bank(
           R"({"type":"multiple","question":"  Who wrote &quot;Dracula&quot;? ","correct_answer":" Bram Stoker","incorrect_answers":["Mary Shelley ","\tH. G. Wells","Jules Verne"]})")},
      {"the response code last", R"({"results":[)" + kHtml + R"(],"response_code":0})"},
  };
  const BankRead plain = read_json(bank(kHtml));
  for (const auto& c : cases) {
    const BankRead read = read_json(c.text);
    ASSERT_EQ(read.questions.size(), 1u) << c.name;
    // gtest evaluates the message just when the check fails, so problems[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(read.problems.empty()) << c.name << ": " << read.problems[0].what;
    EXPECT_EQ(read.questions[0].question.utf8, plain.questions[0].question.utf8) << c.name;
    EXPECT_EQ(texts(read.questions[0]), texts(plain.questions[0])) << c.name;
  }
}

// A problem of the file as a whole has question 0, one of a result its number from 1. The overlong
// text is reported at byte 65598: 30 bytes of wrapper, 31 up to and including the opening quote
// and 65536 of text make 65597, and the end of input comes next.
TEST(ReadJsonBank, Problems) {
  const struct {
    std::string text;
    int question;
    const char* what;
  } cases[] = {
      {R"({"response_code":2,"results":[]})", 0, "response_code 2 (the bank sent no questions)"},
      {R"({"results":[]})", 0, "\"response_code\" is missing"},
      {R"({"response_code":0})", 0, "\"results\" is missing or not an array"},
      {R"({"response_code":0,"results":{}})", 0, "\"results\" is missing or not an array"},
      {R"([1])", 1, "a result is not an object"},
      {R"("a bank")", 0, "not a question bank: an object or an array"},
      {bank(R"({"type":"multiple","question":"Q","correct_answer":"R"})"), 1,
       "\"incorrect_answers\" is missing or not an array"},
      {bank(R"({"type":"text","question":"Q","correct_answer":"R"})"), 1,
       "\"type\" is \"multiple\" or \"boolean\", not \"text\""},
      {bank(R"({"type":"boolean","question":"Q","correct_answer":"Yes"})"), 1,
       "a boolean question's answer is \"True\" or \"False\", not \"Yes\""},
      {bank(R"({"type":"multiple","correct_answer":"R","incorrect_answers":["W"]})"), 1,
       "\"question\" is missing or not a string"},
      {bank(
           R"({"type":"multiple","question":"Q","correct_answer":"Casque","incorrect_answers":["Helmet"," Casque "]})"),
       1, "the correct answer \"Casque\" is also among the incorrect ones"},
      {bank(
           R"({"type":"bXVsdGlwbGU=","question":"not*base64","correct_answer":"UQ==","incorrect_answers":["Vw=="]})"),
       1, "\"question\" is not base64"},
      {"{\"response_code\":0,", 0,
       "not JSON: parse error at line 1, column 20: syntax error while parsing object key - "
       "unexpected end of input; expected string literal"},
      {bank("{\"type\":\"multiple\",\"question\":\"" + std::string(70000, 'q') + "\"}"), 1,
       "a text of more than 65536 bytes (at byte 65598)"},
      {nested(100), 0, "nested more than 64 deep"},
  };
  for (const auto& c : cases) {
    const BankRead read = read_json(c.text);
    // Exactly one: a fault that ends the reading must not be followed by a second from finish().
    // The messages show 200 bytes at most, as one input has 70000 in a single text.
    ASSERT_EQ(read.problems.size(), 1u) << c.text.substr(0, 200);
    EXPECT_EQ(read.problems[0].what, c.what) << c.text.substr(0, 200);
    EXPECT_EQ(read.problems[0].question, c.question) << c.text.substr(0, 200);
  }
}

TEST(ReadJsonBank, EveryResultReadPastTheBadOnes) {
  // Items two and three are bad in different ways: an object with the wrong members, and a number
  // that is no object at all.
  const BankRead read = read_json(bank(kHtml + R"(,{"type":"essay"},7,)" + kHtml));
  // Bad results are still delivered, each with its problems, so four questions come and the last
  // keeps number 4.
  ASSERT_EQ(read.questions.size(), 4u);
  // The essay has no question text, no type it may have, no correct answer.
  ASSERT_EQ(read.problems.size(), 4u);
  EXPECT_EQ(read.problems[0].what, "\"question\" is missing or not a string");
  EXPECT_EQ(read.problems[1].what, "\"correct_answer\" is missing or not a string");
  EXPECT_EQ(read.problems[2].what, "\"type\" is \"multiple\" or \"boolean\", not \"essay\"");
  EXPECT_EQ(read.problems[3].what, "a result is not an object");
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(read.problems[i].question, 2);
  EXPECT_EQ(read.problems[3].question, 3);
  EXPECT_TRUE(read.questions[3].problems.empty());
  EXPECT_EQ(read.questions[3].number, 4);
}

TEST(ReadJsonBank, AQuestionFilesOwnExport) {
  // Blanks at the ends must survive here, in the tag, the lines and the answers, whereas those of
  // a bank's results are trimmed.
  const BankRead read = read_json(R"({"tag":" Capitals ","kind":"quiz","questions":[
    {"lines":["Which city is","the capital?  "],"answers":[" Paris","Lyon "],"correct":"A","points":10},
    {"lines":["Cut?"],"answers":["a","b"],"cut_answer":"C> c","answer_count":26,"correct":"Z","points":0}]})");
  EXPECT_FALSE(read.described_poll);
  EXPECT_EQ(read.tag, " Capitals ");
  ASSERT_EQ(read.questions.size(), 2u);
  EXPECT_TRUE(read.problems.empty());
  const ImportedQuestion& first = read.questions[0];
  ASSERT_TRUE(first.exact.has_value());
  ASSERT_EQ(first.exact->lines.size(), 2u);
  EXPECT_EQ(first.exact->lines[1].utf8, "the capital?  ");
  EXPECT_EQ(texts(first), (std::vector<std::string>{" Paris", "Lyon "}));
  EXPECT_EQ(first.correct, 'A');
  EXPECT_EQ(first.exact->points, 10);
  const ImportedQuestion& second = read.questions[1];
  // The count is the file's own 26, not the two whole answers and one cut entry listed, which is
  // why Z can be the correct answer.
  EXPECT_EQ(second.exact->answer_count, 26);
  ASSERT_TRUE(second.exact->cut_entry.has_value());
  EXPECT_EQ(second.exact->cut_entry->utf8, "C> c");

  const struct {
    std::string text;
    const char* what;
  } refusals[] = {
      {R"({"tag":"","questions":[],"kind":"quiz"})",
       "\"kind\" (quiz or poll) comes before \"questions\""},
      {R"({"kind":"exam","questions":[]})", "\"kind\" is \"quiz\" or \"poll\", not \"exam\""},
      {R"({"kind":"poll","questions":[{"lines":["Q"],"answers":["a","b"],"correct":"A"}]})",
       "a poll's questions have no \"correct\" or \"points\""},
      {R"({"kind":"quiz","questions":[{"lines":["Q"],"answers":["a",2],"correct":"A"}]})",
       "\"answers\" is missing or not an array of strings"},
      {R"({"kind":"quiz","questions":[{"lines":["Q"],"answers":["a","b"],"correct":"a"}]})",
       "\"correct\" is one letter from A to Z, not \"a\""},
      {R"({"kind":"quiz","questions":[{"lines":["Q"],"answers":["a","b"],"correct":"A","points":101}]})",
       "\"points\" is a whole number from 0 to 100"},
  };
  // Each case holds one fault, so one problem is expected. The first has a valid kind, but after
  // the list, too late for a reading that never goes back.
  for (const auto& c : refusals) {
    const BankRead bad = read_json(c.text);
    ASSERT_EQ(bad.problems.size(), 1u) << c.text;
    EXPECT_EQ(bad.problems[0].what, c.what) << c.text;
  }
}

TEST(ReadJsonBank, TheSinkStopsTheReading) {
  BankRead read;
  read.stop_after = 2;
  BankInput input = BankInput::of_text(bank(kHtml + "," + kHtml + "," + kHtml));
  ReadJsonBank(input, 1, read);
  EXPECT_EQ(read.questions.size(), 2u);
  // A stop by the sink is no fault: the parse ends early and finish() does not run, so nothing is
  // reported as missing.
  EXPECT_TRUE(read.problems.empty());
}

}  // namespace
