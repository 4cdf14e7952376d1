#pragma once

#include <string>

// The frame every published page shares: one self-contained HTML document,
// its style inline, no script, and a content policy that lets it fetch
// nothing, laid out for a phone's narrow screen as well as a wide one.

// UTF-8 text with the characters HTML gives a meaning escaped.
std::string HtmlText(const std::string& utf8);
// CP437 text (from the door's files) the same way.
std::string HtmlFromCp437(const std::string& cp437);

// The whole page: `title` (escaped already) in the head, `body` inside <main>.
std::string HtmlPage(const std::string& title, const std::string& body);
