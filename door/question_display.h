#pragma once

#include <cstdint>

struct MenuRecord;
struct QuestionRecord;
struct ResponseTally;

// One question of a selection, drawn while it is taken (results_mode false)
// or while its results are reviewed (results_mode true). In results mode the
// body also shows, for every answer, the share of callers who chose it, an
// arrow at the caller's own and, where the selection allows, the correct one.

// The header lines down to the rule under them.
void ShowQuestionHeader(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                        bool results_mode, int32_t response_count);

// The question's lines and its answers. In results mode with k above 0 the
// response file is read once, here, for the statistics of question k, and the
// caller's own answer is taken from OwnResponse.
void ShowQuestionBody(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                      bool results_mode);
// The same with the statistics of question k already tallied by the caller
// (the results walk tallies a page in the pass it makes anyway).
void ShowQuestionBody(const MenuRecord& menu, const QuestionRecord& question, int16_t k,
                      bool results_mode, const ResponseTally& tally);
