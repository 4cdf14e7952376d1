#include "sysop/html_page.h"

#include "platform/screen/cp437_text.h"

namespace {

const char kStyle[] = R"(
*{box-sizing:border-box}
body{margin:0;padding:12px;font:16px/1.4 system-ui,sans-serif;color:#1b1f24;background:#f6f7f9}
main{max-width:48rem;margin:0 auto}
h1{font-size:1.4rem;margin:.2rem 0}
h2{font-size:1.05rem;margin:0 0 .4rem}
section{background:#fff;border:1px solid #d7dbe0;border-radius:8px;padding:12px;margin:12px 0}
.meta{color:#555;margin:0 0 .5rem}
.text{margin:0 0 .6rem;font-weight:600;overflow-wrap:anywhere}
svg.chart{display:block;width:100%;margin:0 0 .6rem}
svg.chart text{font-size:14px;fill:#1b1f24;dominant-baseline:central}
svg.chart .track{fill:#eceff3}
svg.chart .bar{fill:#3b6fb6}
svg.chart .bar.correct{fill:#2e8b57}
table{width:100%;border-collapse:collapse}
th,td{padding:4px 6px;border-top:1px solid #eceff3;text-align:left;vertical-align:top}
td.t{overflow-wrap:anywhere}
.n{text-align:right;white-space:nowrap}
tr.correct td,tr.correct th{background:#e6f4ec;font-weight:600}
.mark{color:#2e8b57}
nav{margin:0 0 .5rem}
a{color:#2a5599}
footer{color:#555;font-size:.9rem;margin:12px 0}
.scroll{overflow-x:auto}
)";

}  // namespace

std::string HtmlText(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlFromCp437(const std::string& cp437) { return HtmlText(cp437_to_utf8(cp437)); }

std::string HtmlPage(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'\">\n<title>" +
         title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n" + body +
         "</main>\n</body>\n</html>\n";
}
