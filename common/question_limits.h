#pragma once

#include <cstddef>

// What a question of a question file may hold, as the maker's screens and
// import and the sysop program's entry and editor take it. The record has
// room for more (see question_file.h); these are what the screens offer.

// A question's text: 1 to kQuestionLines lines of up to kQuestionLineChars.
inline constexpr size_t kQuestionLines = 3;
inline constexpr size_t kQuestionLineChars = 70;
// kMinAnswers to kMaxAnswers answers ("A" to "Z") of up to kAnswerChars.
inline constexpr int kMinAnswers = 2;
inline constexpr int kMaxAnswers = 26;
inline constexpr size_t kAnswerChars = 60;
// 1 to kMaxQuestions questions in a file.
inline constexpr int kMaxQuestions = 50;
// 1 to kMaxPointValue points a question in a quiz with points.
inline constexpr int kMaxPointValue = 100;
// 1 to kMaxSecondsPerQuestion seconds a question in a timed quiz.
inline constexpr int kMaxSecondsPerQuestion = 60;
