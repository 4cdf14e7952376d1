#include "maker/bank_lines.h"

bool BankLines::next_byte(char* c) {
  if (at_ >= have_) {
    have_ = input_.read(block_, sizeof block_);
    at_ = 0;
    if (have_ == 0) return false;
  }
  *c = block_[at_++];
  return true;
}

bool BankLines::next(std::string* line) {
  line->clear();
  cut_ = false;
  char c = 0;
  bool any = false;
  while (next_byte(&c)) {
    any = true;
    if (c == '\n') break;
    if (line->size() < kMaxLineBytes) {
      line->push_back(c);
    } else {
      cut_ = true;
    }
  }
  if (!any) return false;
  if (!cut_ && !line->empty() && line->back() == '\r') line->pop_back();
  ++number_;
  // A byte order mark from a Windows editor is no part of the first question.
  if (number_ == 1 && line->compare(0, 3, "\xEF\xBB\xBF") == 0) line->erase(0, 3);
  return true;
}
