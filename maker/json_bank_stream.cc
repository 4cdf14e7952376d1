/*
 * Hands a bank's bytes to an istream block by block while tracking JSON strings across blocks, and
 * ends the stream early inside a string longer than kMaxString.
 */
#include "maker/json_bank_stream.h"

JsonBankStream::int_type JsonBankStream::underflow() {
  if (too_long_) return traits_type::eof();
  const size_t got = input_.read(block_, sizeof block_);
  if (got == 0) return traits_type::eof();
  // Follows strings through the block: where one runs past the limit, the
  // stream ends just before.
  size_t end = got;
  for (size_t i = 0; i < got; ++i) {
    const char c = block_[i];
    if (!in_string_) {
      if (c == '"') {
        in_string_ = true;
        string_bytes_ = 0;
      }
      continue;
    }
    if (escaped_) {
      escaped_ = false;
    } else if (c == '\\') {
      escaped_ = true;
    } else if (c == '"') {
      in_string_ = false;
      continue;
    }
    // Counts raw bytes, so an escape such as \n is two; the closing quote is not counted.
    if (++string_bytes_ > kMaxString) {
      too_long_ = true;
      end = i;
      break;
    }
  }
  setg(block_, block_, block_ + end);
  if (end == 0) return traits_type::eof();
  return traits_type::to_int_type(block_[0]);
}
