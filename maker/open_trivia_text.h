#pragma once

#include <optional>
#include <string>

// How Open Trivia DB wrote a result's texts: its API's `encode` setting.
//   kHtml     the default: HTML character references ("&quot;", "&#039;")
//   kUrl3986  encode=url3986: every byte but A-Z a-z 0-9 - . _ ~ as %XX
//   kBase64   encode=base64: each text in base64
enum class OpenTriviaEncoding { kHtml, kUrl3986, kBase64 };

// The encoding of a result, told from its texts as they stand: the type is
// "multiple" or "boolean" in base64 ("bXVsdGlwbGU=", "Ym9vbGVhbg=="), and a
// url3986 question has no blank and holds a %XX where an HTML one has blanks.
OpenTriviaEncoding open_trivia_encoding(const std::string& type, const std::string& question);

// A text decoded as `encoding` wrote it; nullopt for base64 that is not.
std::optional<std::string> open_trivia_decoded(const std::string& text,
                                               OpenTriviaEncoding encoding);
