/*
 * Feeds banks held as strings through ReadMoodleXml and compares what the sink collected with
 * expected questions and problems. One long sample bank drives both the field-by-field test and
 * the early-stop test, while a table of small broken documents covers the failures that end the
 * reading. read_moodle takes the text and returns a filled BankRead; the stop test builds its
 * BankRead itself, because the limit has to be set before the reading starts. Expected line
 * numbers count from the XML declaration, so a line added to the sample bank shifts those of the
 * questions after it.
 */
#include "maker/moodle_xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maker/bank_test_support.h"

namespace {

// A bank as a course system's question bank export writes it: a category,
// then questions of several types, texts in HTML inside CDATA, answers with
// feedback, the bookkeeping elements around them.
const char kCourseBank[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<quiz>
<!-- question: 0  -->
  <question type="category">
    <category>
      <text>$course$/top/Default for Geography 101</text>
    </category>
    <info format="moodle_auto_format">
      <text>The default category for questions shared in context 'Geography 101'.</text>
    </info>
    <idnumber></idnumber>
  </question>

<!-- question: 101  -->
  <question type="multichoice">
    <name>
      <text>Capital of Australia</text>
    </name>
    <questiontext format="html">
      <text><![CDATA[<p dir="ltr" style="text-align: left;">Which city is the <strong>capital</strong> of Australia?<br></p><p>Choose&nbsp;one.</p>]]></text>
    </questiontext>
    <generalfeedback format="html">
      <text></text>
    </generalfeedback>
    <defaultgrade>1.0000000</defaultgrade>
    <penalty>0.3333333</penalty>
    <hidden>0</hidden>
    <idnumber></idnumber>
    <single>true</single>
    <shuffleanswers>true</shuffleanswers>
    <answernumbering>abc</answernumbering>
    <showstandardinstruction>0</showstandardinstruction>
    <correctfeedback format="html">
      <text>Your answer is correct.</text>
    </correctfeedback>
    <answer fraction="0" format="html">
      <text><![CDATA[<p dir="ltr">Sydney</p>]]></text>
      <feedback format="html">
        <text><![CDATA[<p>The largest city, not the capital.</p>]]></text>
      </feedback>
    </answer>
    <answer fraction="100" format="html">
      <text><![CDATA[<p dir="ltr">Canberra</p>]]></text>
      <feedback format="html">
        <text></text>
      </feedback>
    </answer>
    <answer fraction="0" format="html">
      <text>Melbourne &amp; Geelong</text>
      <feedback format="html">
        <text></text>
      </feedback>
    </answer>
  </question>

<!-- question: 102  -->
  <question type="truefalse">
    <name>
      <text>Nile</text>
    </name>
    <questiontext format="moodle_auto_format">
      <text>The Nile flows
north.</text>
    </questiontext>
    <defaultgrade>1.0000000</defaultgrade>
    <answer fraction="0" format="moodle_auto_format">
      <text>true</text>
      <feedback format="html"><text></text></feedback>
    </answer>
    <answer fraction="100" format="moodle_auto_format">
      <text>false</text>
      <feedback format="html"><text>It flows north, in fact.</text></feedback>
    </answer>
  </question>

<!-- question: 103  -->
  <question type="essay">
    <name><text>Rivers</text></name>
    <questiontext format="html"><text><![CDATA[<p>Describe a river delta.</p>]]></text></questiontext>
    <responseformat>editor</responseformat>
  </question>

<!-- question: 104  -->
  <question type="multichoice">
    <name><text>Oceans</text></name>
    <questiontext format="html"><text><![CDATA[<p>Which are oceans?</p>]]></text></questiontext>
    <single>false</single>
    <answer fraction="50" format="html"><text>Pacific</text></answer>
    <answer fraction="50" format="html"><text>Atlantic</text></answer>
    <answer fraction="-100" format="html"><text>Caspian</text></answer>
  </question>

<!-- question: 105  -->
  <question type="multichoice">
    <name><text>Highest</text></name>
    <questiontext format="plain_text"><text>Highest mountain?</text></questiontext>
    <single>true</single>
    <answer fraction="100"><text>Everest</text></answer>
    <answer fraction="50"><text>K2</text></answer>
  </question>

<!-- question: 106  -->
  <question type="matching">
    <name><text>Match</text></name>
    <questiontext format="html"><text>Match the capitals.</text></questiontext>
    <subquestion format="html"><text>France</text><answer><text>Paris</text></answer></subquestion>
  </question>

  <question type="category">
    <category><text>$course$/top/Default for Geography 101/Week 2</text></category>
  </question>

<!-- question: 107  -->
  <question type="multichoice">
    <name><text>Longest</text></name>
    <questiontext format="html"><text><![CDATA[<p>Longest river in <em>Europe</em>?</p><script>alert(1)</script>]]></text></questiontext>
    <answer fraction="0"><text>Danube</text></answer>
    <answer fraction="100.0000000"><text>Volga</text></answer>
  </question>
</quiz>
)";

// Keeps the order of the answers and drops their line numbers, so one comparison of vectors covers
// both the count and the wording.
std::vector<std::string> texts(const ImportedQuestion& q) {
  std::vector<std::string> out;
  for (const ImportedText& answer : q.answers) out.push_back(answer.utf8);
  return out;
}

// The bank has nine question elements. The two categories return before the reader raises its
// count, so the last question is number 7, not 9.
TEST(ReadMoodleXml, ACourseSystemsBank) {
  const BankRead read = read_moodle(kCourseBank);
  // The categories are no questions; the rest are numbered in order.
  ASSERT_EQ(read.questions.size(), 7u);
  const struct {
    int line;
    // Empty for the essay and the matching question: the reader steps over the whole element on
    // seeing its type, before it reaches the question text.
    const char* question;
    // A true/false question gets the fixed pair "True", "False", whatever the bank's spelling; the
    // sample has them in lower case.
    std::vector<std::string> answers;
    // The letter of the one answer with fraction 100 or more, else 0. Fractions 50, 50, -100 give
    // none; 100 and 50 give 'A' even though the 50 also raises a problem.
    char correct;
    const char* problem;  // "" for none
  } expected[] = {
      {15,
       "Which city is the capital of Australia? Choose one.",
       {"Sydney", "Canberra", "Melbourne & Geelong"},
       'B',
       ""},
      {57, "The Nile flows north.", {"True", "False"}, 'B', ""},
      {77, "", {}, 0, "a question of type \"essay\", not multiple choice or true/false"},
      {84,
       "Which are oceans?",
       {"Pacific", "Atlantic", "Caspian"},
       0,
       "several right answers (a multiple-response question); the door takes one"},
      {94,
       "Highest mountain?",
       {"Everest", "K2"},
       'A',
       "answer B gives part marks; the door's answers are right or wrong"},
      {103, "", {}, 0, "a question of type \"matching\", not multiple choice or true/false"},
      {114, "Longest river in Europe?", {"Danube", "Volga"}, 'B', ""},
  };
  // The size check above stops the test on a mismatch, which keeps the index inside the seven
  // expected rows.
  for (size_t i = 0; i < read.questions.size(); ++i) {
    const ImportedQuestion& q = read.questions[i];
    EXPECT_EQ(q.number, static_cast<int>(i) + 1);
    EXPECT_EQ(q.line, expected[i].line) << i;
    EXPECT_EQ(q.question.utf8, expected[i].question) << i;
    EXPECT_EQ(texts(q), expected[i].answers) << i;
    EXPECT_EQ(q.correct, expected[i].correct) << i;
    if (*expected[i].problem == 0) {
      // The streamed text is evaluated on failure alone, so problems[0] is not touched when the
      // list is empty.
      EXPECT_TRUE(q.problems.empty()) << i << ": " << q.problems[0].what;
    } else {
      // An assertion that ends the test, since the next line indexes the first problem.
      ASSERT_EQ(q.problems.size(), 1u) << i;
      EXPECT_EQ(q.problems[0].what, expected[i].problem) << i;
    }
  }
}

// Exactly one problem is due per document: reporting it sets the reader's stop flag, and the check
// after the reading loop then stays silent.
TEST(ReadMoodleXml, FilesItCannotRead) {
  // libxml2's own words follow "not well-formed XML: ".
  const struct {
    std::string text;
    int line;
    const char* what;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"truefalse\">\n</quiz>\n", 4,
       "not well-formed XML: "},
      {"<?xml version=\"1.0\"?>\n<!-- nothing -->\n", 3, "not well-formed XML: "},
      {"<?xml version=\"1.0\"?>\n<exam/>\n", 2,
       "not Moodle XML: the root element is <exam>, not <quiz>"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY a \"aaaa\">]>\n<quiz>&a;</quiz>\n", 0,
       "a DOCTYPE, which Moodle XML never has"},
  };
  for (const auto& c : cases) {
    const BankRead read = read_moodle(c.text);
    ASSERT_EQ(read.problems.size(), 1u) << c.text;
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test
    // and the rest of libxml2's message may vary.
    EXPECT_EQ(read.problems[0].what.rfind(c.what, 0), 0u) << read.problems[0].what;
    EXPECT_EQ(read.problems[0].line, c.line) << c.text;
    EXPECT_TRUE(read.problems[0].whole_file) << c.text;
  }
}

// A sink that answers false to a question sets the reader's stop flag, which ends the loop with
// the other questions unread. Stopping this way is no error, so the problem list stays empty.
TEST(ReadMoodleXml, TheSinkStopsTheReading) {
  BankRead read;
  read.stop_after = 1;
  BankInput input = BankInput::of_text(kCourseBank);
  ReadMoodleXml(input, read);
  EXPECT_EQ(read.questions.size(), 1u);
  EXPECT_TRUE(read.problems.empty());
}

}  // namespace
