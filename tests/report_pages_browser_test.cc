// The published pages as visitors read them, in headless Chromium at a
// phone's 360 pixels and a desktop's 1200: every page of a report set and a
// league's page fit the width (nothing overflows sideways), the chart's
// labels keep one size at both widths, the links of the set lead to its own
// pages, and nothing else is fetched.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/write_all.h"
#include "tests/command_run.h"
#include "tests/report_fixture.h"

namespace {

// The files of a directory over HTTP on the loopback, every request line kept.
class DirectoryServer {
 public:
  explicit DirectoryServer(std::string root) : root_(std::move(root)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 64);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~DirectoryServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  int port() const { return port_; }
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      const std::string line = request.substr(0, request.find("\r\n"));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(line);
      }
      std::string path = line.size() > 4 ? line.substr(4, line.find(' ', 4) - 4) : "/";
      std::string body;
      bool found = path.find("..") == std::string::npos;
      if (found) {
        std::ifstream in(root_ + path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        body = bytes.str();
        found = static_cast<bool>(in) && !std::filesystem::is_directory(root_ + path);
      }
      const std::string reply = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                body;
      write_all(client, reply);
      close(client);
    }
  }

  std::string root_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

std::string chromium_path() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return "";
}

// The test's own page: each page under test in a frame of each width; when
// all have loaded, what each measured goes into the page's text, which
// Chromium's --dump-dom prints. The pages forbid scripts of their own; this
// one reads them from outside, as a visitor's browser lays them out.
std::string measuring_page(const std::vector<std::string>& pages) {
  std::string frames;
  for (const std::string& page : pages) {
    for (int width : {360, 1200}) {
      frames += "<iframe data-page=\"" + page + "\" width=\"" + std::to_string(width) +
                "\" height=\"800\" src=\"" + page + "\"></iframe>\n";
    }
  }
  return "<!DOCTYPE html><html><body>\n" + frames +
         "<pre id=\"out\"></pre>\n<script>\n"
         "window.onload = () => {\n"
         "  const lines = [];\n"
         "  for (const frame of document.querySelectorAll('iframe')) {\n"
         "    const doc = frame.contentDocument;\n"
         "    const root = doc.documentElement;\n"
         "    const labels = [...doc.querySelectorAll('svg.chart text')]\n"
         "        .map(t => getComputedStyle(t).fontSize);\n"
         "    const body = getComputedStyle(doc.body).fontSize;\n"
         "    const links = [...doc.querySelectorAll('a')].map(a => a.getAttribute('href'));\n"
         "    lines.push(['PAGE', frame.dataset.page, frame.width, 'scroll', root.scrollWidth,\n"
         "                'client', root.clientWidth, 'body', body,\n"
         "                'labels', [...new Set(labels)].join(',') || 'none',\n"
         "                'links', links.join(',') || 'none'].join(' '));\n"
         "  }\n"
         "  document.getElementById('out').textContent = lines.join('\\n');\n"
         "};\n"
         "</script></body></html>\n";
}

TEST(ReportPagesBrowser, EveryPageFitsAPhoneAndADesktopAndFetchesOnlyItsSet) {
  const std::string chromium = chromium_path();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
  ReportBoard board;
  const CommandRun set =
      run_in(board.dir, "ztsysop", {"report", "all", "--format", "html", "--output-dir", "site"});
  ASSERT_EQ(set.exit_code, 0) << set.error_output;
  // A league of the board with itself under another name, on the same site.
  const CommandRun json = run_in(board.dir, "ztsysop", {"report", "1", "--format", "json"});
  std::string other = json.output;
  const std::string name = "\"board\": \"Harbour Light BBS\"";
  other.replace(other.find(name), name.size(), "\"board\": \"A Board With A Long Name Indeed\"");
  board.dir.write_file("one.json", json.output);
  board.dir.write_file("two.json", other);
  const CommandRun league = run_in(
      board.dir, "ztsysop",
      {"league", "one.json", "two.json", "--format", "html", "--output", "site/league.html"});
  ASSERT_EQ(league.exit_code, 0) << league.error_output;

  const std::vector<std::string> pages = {"index.html", "TRIVIA.html", "PETS.html",
                                          "CAPS.html",  "hall.html",   "league.html"};
  board.dir.write_file("site/.measure.html", measuring_page(pages));
  DirectoryServer server(board.dir.file_path("site"));
  const std::string profile = board.dir.file_path(".browser");
  std::filesystem::create_directory(profile);
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string dom = board.dir.file_path(".dom.html");
  const std::string command =
      "timeout 120 " + chromium +
      " --headless --disable-gpu --no-first-run --disable-background-networking"
      " --disable-component-update --disable-sync --user-data-dir=" +
      profile + (geteuid() == 0 ? " --no-sandbox" : "") +
      " --virtual-time-budget=5000 --dump-dom " + origin + "/.measure.html >" + dom + " 2>" +
      board.dir.file_path(".browser.log");
  ASSERT_EQ(std::system(command.c_str()), 0) << board.dir.read_file(".browser.log");
  const std::string measured = board.dir.read_file(".dom.html");

  static const std::regex row(
      "PAGE (\\S+) (\\d+) scroll (\\d+) client (\\d+) body (\\S+) labels (\\S+) links ([^\\s<]+)");
  size_t rows = 0;
  for (std::sregex_iterator it(measured.begin(), measured.end(), row), end; it != end; ++it) {
    const std::smatch& m = *it;
    ++rows;
    const std::string where = m[1].str() + " at " + m[2].str() + " px";
    EXPECT_LE(std::stoi(m[3]), std::stoi(m[4])) << where << " overflows sideways";
    EXPECT_EQ(m[5], "16px") << where;
    // The chart's labels are set in pixels, the same at every width.
    const bool charted = m[1] == "TRIVIA.html" || m[1] == "PETS.html" || m[1] == "CAPS.html";
    EXPECT_EQ(m[6], charted ? "14px" : "none") << where;
    // The set links only to its own pages.
    if (m[7] != "none") {
      std::stringstream links(m[7]);
      for (std::string link; std::getline(links, link, ',');) {
        EXPECT_TRUE(std::find(pages.begin(), pages.end(), link) != pages.end())
            << where << " links to " << link;
      }
    }
  }
  EXPECT_EQ(rows, pages.size() * 2) << measured;
  // Only the measuring page, the pages of the set and the browser's own
  // favicon were asked for.
  for (const std::string& request : server.requests()) {
    if (request.empty() || request == "GET /favicon.ico HTTP/1.1" ||
        request == "GET /.measure.html HTTP/1.1") {
      continue;
    }
    bool ours = false;
    for (const std::string& page : pages) ours = ours || request == "GET /" + page + " HTTP/1.1";
    EXPECT_TRUE(ours) << request;
  }
}

}  // namespace
