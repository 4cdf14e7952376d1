#pragma once

#include <cstdint>

#include "maker/bank_input.h"
#include "maker/imported_question.h"

// A JSON bank, read as a stream (nlohmann's SAX reader), one question in
// memory at a time whatever the bank's size:
//   - Open Trivia DB's answer, {"response_code":0,"results":[...]}, or the
//     bare array of its results (see open_trivia_reader.h; `seed` places
//     the correct answers);
//   - a question file's own export, {"tag":"...","kind":"quiz",
//     "questions":[...]} (see exact_question.h), its tag and kind handed to
//     the sink before its questions.
// A byte order mark before the JSON is passed over. Each result or question
// goes to `sink` numbered from 1 with its problems; what is wrong with the
// file as a whole (not JSON, a response code other than 0) is the sink's
// problem and ends the reading.
void ReadJsonBank(BankInput& input, uint32_t seed, QuestionSink& sink);
