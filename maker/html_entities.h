#pragma once

#include <string>

// UTF-8 text with HTML's character references decoded: named ones ("&quot;",
// "&eacute;", every name HTML knows, each ended by ";") and numeric ones
// ("&#039;", "&#x2019;"). A reference that names nothing, and a number that is
// no character, stay as they are.
std::string DecodeHtmlEntities(const std::string& text);
