#pragma once

#include <string>

// A question's HTML (a course system's question text) as the plain text of
// one line: read by libxml2's HTML parser, tags dropped, character
// references decoded, scripts and styles left out, paragraphs, line breaks
// and other blocks as blanks, every run of white space (no-break spaces too)
// one blank, none at the ends.
//   "<p>What is <b>2&nbsp;+&nbsp;2</b>?</p><p>Pick one.</p>"
//     is "What is 2 + 2? Pick one."
std::string HtmlText(const std::string& html);

// Plain text the same way: white space runs one blank, the ends trimmed.
std::string OneLineText(const std::string& text);
