#pragma once

#include "maker/bank_input.h"
#include "maker/imported_question.h"

// Moodle XML, the format course systems export question banks in by
// default, read as a stream with libxml2's xmlTextReader (one question in
// memory at a time, whatever the bank's size):
//   <quiz>
//     <question type="category">...</question>           passed over
//     <question type="multichoice">
//       <questiontext format="html"><text>...</text></questiontext>
//       <answer fraction="100"><text>...</text></answer>  the one right one
//       <answer fraction="0"><text>...</text></answer> ...
//     </question>
//     <question type="truefalse">...</question>          "True", "False"
//   </quiz>
// Question and answer texts in HTML become plain text (html_text.h). Every
// question goes to `sink` numbered from 1, at the line it begins on; any
// other type (essay, matching, ...), a multiple choice with several right
// answers or part marks, is a question with a problem. A file that is not
// well-formed XML, or not a <quiz>, is the sink's problem and ends the
// reading; so does a DOCTYPE, which Moodle never writes and which could
// only bring entities in.
void ReadMoodleXml(BankInput& input, QuestionSink& sink);
