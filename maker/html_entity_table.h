#pragma once

#include <span>
#include <string_view>

// One named character reference of HTML: "eacute" is U+00E9, "NotEqualTilde"
// U+2242 U+0338.
struct HtmlEntity {
  std::string_view name;    // without "&" and ";"
  char32_t code_points[2];  // the second 0 when there is one
};

// Every entity, sorted by name in byte order.
std::span<const HtmlEntity> html_entities();

// The entity of that name (case matters: "Eacute" is not "eacute"), or null.
const HtmlEntity* find_html_entity(std::string_view name);
