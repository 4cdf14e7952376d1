/*
 * Compares whole results of HtmlText over a table of HTML fragments, and of OneLineText on plain
 * strings.
 */
#include "maker/html_text.h"

#include <gtest/gtest.h>

TEST(HtmlText, AQuestionsHtmlAsOneLineOfPlainText) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"<p>What is <b>2&nbsp;+&nbsp;2</b>?</p><p>Pick one.</p>", "What is 2 + 2? Pick one."},
      {"<p dir=\"ltr\" style=\"text-align: left;\">Line one<br>line two<br/></p>",
       "Line one line two"},
      {"Caf&eacute; &amp; cr&egrave;me &lt;tag&gt; &#8217;",
       "Caf\xC3\xA9 & cr\xC3\xA8me <tag> \xE2\x80\x99"},
      {"<ul><li>one</li><li>two</li></ul>", "one two"},
      {"<p>Text</p><script>alert('x')</script><style>p{}</style>", "Text"},
      {"<span>in</span><em>line</em>", "inline"},
      {"<img src=\"@@PLUGINFILE@@/map.png\" alt=\"map\"> Where?", "Where?"},
      {"  plain\n text  ", "plain text"},
      {"", ""},
      {"<p></p>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlText(c.html), c.text) << c.html;
}

TEST(OneLineText, BlanksRunsOneBlankEndsTrimmed) {
  // The literal is split because "c" is a hexadecimal digit and would be read as part of the \xA0
  // escape before it.
  EXPECT_EQ(OneLineText(" a \t\r\n b\xC2\xA0\xC2\xA0"
                        "c "),
            "a b c");
  // A two-byte letter must pass unchanged, with neither byte taken for white space.
  EXPECT_EQ(OneLineText("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
}
