/*
 * Reduces HTML to one line of text in two steps: collect walks libxml2's tree and gathers the raw
 * text, then OneLineText folds the white space. Because of the second step, collect may add blanks
 * freely around blocks.
 */
#include "maker/html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstring>

namespace {

bool is_block(const char* name) {
  static const char* const kBlocks[] = {
      "p",      "br",     "div",     "li",     "ul",         "ol",         "tr",      "td",
      "th",     "table",  "h1",      "h2",     "h3",         "h4",         "h5",      "h6",
      "hr",     "dd",     "dt",      "dl",     "pre",        "blockquote", "section", "article",
      "header", "footer", "caption", "figure", "figcaption", "address"};
  for (const char* block : kBlocks) {
    if (std::strcmp(name, block) == 0) return true;
  }
  return false;
}

bool is_hidden(const char* name) {
  return std::strcmp(name, "script") == 0 || std::strcmp(name, "style") == 0 ||
         std::strcmp(name, "head") == 0 || std::strcmp(name, "title") == 0;
}

// Goes along the siblings in a loop and down into children by recursion, so the depth of the calls
// follows the nesting of the tags. A hidden element is passed over with its whole subtree.
void collect(const xmlNode* node, std::string* out) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content != nullptr) *out += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ELEMENT_NODE) {
      const char* name = reinterpret_cast<const char*>(node->name);
      if (is_hidden(name)) continue;
      const bool block = is_block(name);
      if (block) *out += ' ';
      collect(node->children, out);
      if (block) *out += ' ';
    }
  }
}

}  // namespace

std::string OneLineText(const std::string& text) {
  std::string out;
  bool blank = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both bytes are compared, as each occurs in other characters: "à" is C3 A0 in UTF-8.
    const bool nbsp = c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0';
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || nbsp) {
      if (nbsp) ++i;
      blank = true;
      continue;
    }
    // A blank is written only when a character follows it, which drops a run at the end; the test
    // for empty drops one at the start.
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string HtmlText(const std::string& html) {
  if (html.find_first_not_of(" \t\r\n") == std::string::npos) return "";
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  // Without a tree the input is folded as it stands, tags and all.
  if (doc == nullptr) return OneLineText(html);
  std::string text;
  collect(xmlDocGetRootElement(doc), &text);
  xmlFreeDoc(doc);
  return OneLineText(text);
}
