#pragma once

#include <string>

#include "door/response_scan.h"

// Who may look back at a selection's answers (its scores and its results):
// a caller who has answered it, and the sysop at any time.
bool MayReview(const ResponseScan& scan);

// The scores and the results open only over answers on file and to a caller
// who may review them; otherwise the notice of what is missing is shown and
// the answer is false.
bool ReviewOpen(const ResponseScan& scan, const std::string& none_on_file,
                const std::string& answer_first);
