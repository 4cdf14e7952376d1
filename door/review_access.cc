/*
 * Turns a finished response scan into leave to look back, or into a notice.
 */
#include "door/review_access.h"

#include "door/door_state.h"
#include "door/prompts.h"

bool MayReview(const ResponseScan& scan) { return scan.Responded > 0 || SysopCaller; }

bool ReviewOpen(const ResponseScan& scan, const std::string& none_on_file,
                const std::string& answer_first) {
  // Tested first, so even the sysop is told of an empty file.
  if (scan.ResponseCount == 0) {
    ShowNotice(none_on_file);
    return false;
  }
  if (!MayReview(scan)) {
    ShowNotice(answer_first);
    return false;
  }
  return true;
}
