/*
 * Tells which of three encodings a result was written in and undoes it. The caller picks the
 * encoding once per result and passes it to the decoder with each text. Only base64 can fail;
 * percent decoding leaves what it cannot read as it stands.
 */
#include "maker/open_trivia_text.h"

#include "maker/html_entities.h"

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool holds_percent_escape(const std::string& text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '%' && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) return true;
  }
  return false;
}

// %XX as its byte; a "%" without two hex digits stays as it is.
std::string percent_decoded(const std::string& text) {
  // One pass only, so a decoded "%" is not looked at again: "%2541" becomes "%41", not "A".
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
        hex_digit(text[i + 2]) >= 0) {
      // "%41" is 4 * 16 + 1 = 65, the byte "A"; the loop's own step passes the "%" and this one
      // the two digits.
      out.push_back(static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

int base64_digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::optional<std::string> base64_decoded(const std::string& text) {
  // At most two "=" come off the end; a third stays and fails as a digit below. The length test
  // still counts the padding.
  size_t length = text.size();
  while (length > 0 && text[length - 1] == '=' && text.size() - length < 2) --length;
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(length * 3 / 4);
  unsigned bits = 0;
  int held = 0;
  for (size_t i = 0; i < length; ++i) {
    const int digit = base64_digit(text[i]);
    if (digit < 0) return std::nullopt;
    // Old bits move out at the top, which is harmless in an unsigned; only the low `held` bits are
    // still to be written.
    bits = (bits << 6) | static_cast<unsigned>(digit);
    held += 6;
    // For "TW" the digits 19 and 22 make 1238 in 12 bits; 1238 >> 4 is 77, the byte "M", and 4
    // bits wait for the next digit.
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<char>((bits >> held) & 0xFF));
    }
  }
  return out;
}

}  // namespace

OpenTriviaEncoding open_trivia_encoding(const std::string& type, const std::string& question) {
  // Base64 is told from the type, whose two values are known; the type has no character to escape,
  // so url3986 must be told from the question.
  if (type == "bXVsdGlwbGU=" || type == "Ym9vbGVhbg==") return OpenTriviaEncoding::kBase64;
  if (question.find(' ') == std::string::npos && holds_percent_escape(question)) {
    return OpenTriviaEncoding::kUrl3986;
  }
  return OpenTriviaEncoding::kHtml;
}

std::optional<std::string> open_trivia_decoded(const std::string& text,
                                               OpenTriviaEncoding encoding) {
  switch (encoding) {
    case OpenTriviaEncoding::kBase64: return base64_decoded(text);
    case OpenTriviaEncoding::kUrl3986: return percent_decoded(text);
    case OpenTriviaEncoding::kHtml: break;
  }
  return DecodeHtmlEntities(text);
}
