#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// UTF-8 from a question bank as the CP437 bytes a question file holds. A
// character CP437 has goes through the screen's one table, as everywhere;
// an invisible format character (soft hyphen, zero-width blank, direction
// marks, byte order mark) is dropped; any other is handed to the C
// library's transliteration (iconv to CP437//TRANSLIT, in the C.UTF-8
// locale whatever the sysop's, so every machine writes the same bytes):
// curly quotes become straight ones, a dash "-", an ellipsis "...", "ã" "a",
// the euro sign "EUR". Only a character with no rendering at all, a control
// code, or a byte that is no UTF-8 is refused, with *problem naming it as
// cp437_from_utf8 does. What was changed is kept in changes() for the one
// line that tells the sysop.
class PlainCp437 {
 public:
  struct Change {
    std::string from;  // the character, UTF-8
    std::string to;    // its CP437 bytes; "" for a dropped one
    long count = 0;
  };

  PlainCp437();
  ~PlainCp437();
  PlainCp437(const PlainCp437&) = delete;
  PlainCp437& operator=(const PlainCp437&) = delete;

  std::optional<std::string> convert(const std::string& utf8, std::string* problem);

  // The changes, each character once, in the order first met.
  const std::vector<Change>& changes() const { return changes_; }
  long changed() const;
  // Takes in another converter's changes (a question's, once it is kept).
  void merge(const PlainCp437& other);
  void clear() { changes_.clear(); }

  // "7 characters CP437 lacks written plainly: “ as \", … as ..., U+00AD
  // dropped"; "" when nothing changed.
  std::string summary() const;

 private:
  std::optional<std::string> transliterate(const std::string& character);
  void count(const std::string& from, const std::string& to, long times);

  void* iconv_ = nullptr;   // iconv_t
  void* locale_ = nullptr;  // locale_t
  std::vector<Change> changes_;
};

// True for the invisible format characters a bank may carry that show
// nothing (Unicode's "Cf" that text editors and word processors put in).
bool is_format_character(long code);
