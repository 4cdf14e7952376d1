#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The files of a directory served over HTTP on the loopback, every request
// line kept: a page that referred to anything (a picture, a style sheet, a
// font) would ask for it here. A path outside the directory, or one that is
// not there, is answered 404.
//
//   FileServer server(dir.file_path("site"));
//   ... a browser at "http://127.0.0.1:" + std::to_string(server.port()) + "/index.html"
//   for (const std::string& line : server.requests()) ...  // "GET /index.html HTTP/1.1"
class FileServer {
 public:
  explicit FileServer(std::string root);
  ~FileServer();
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;

  int port() const { return port_; }
  // The request lines so far, in order; an empty one for a connection that
  // asked for nothing.
  std::vector<std::string> requests();

 private:
  void serve();

  std::string root_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};
