/*
 * A background thread accepts loopback connections one at a time, reads each request up to its
 * blank line, records the first line and answers with a file under the root or a 404. The
 * constructor has the port ready before it returns, and the destructor stops the thread. The mutex
 * guards the recorded lines, which the thread and callers share.
 */
#include "tests/file_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/process/write_all.h"

FileServer::FileServer(std::string root) : root_(std::move(root)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 64);
  // The port was left at zero, so the system picked a free one; this reads it back.
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

FileServer::~FileServer() {
  // The blocked accept fails, and the thread ends.
  shutdown(listener_, SHUT_RDWR);
  close(listener_);
  thread_.join();
}

std::vector<std::string> FileServer::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void FileServer::serve() {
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
      // Recorded before the reply goes out, so a client that has its answer finds its line in
      // requests().
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(line);
    }
    // "GET /index.html HTTP/1.1" has its second space at 15, so 11 characters from 4 give
    // "/index.html".
    const std::string path = line.size() > 4 ? line.substr(4, line.find(' ', 4) - 4) : "/";
    std::string body;
    bool found = path.find("..") == std::string::npos;
    if (found) {
      std::ifstream in(root_ + path, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      body = bytes.str();
      // An empty file still counts as found, since the failed insertion marks bytes, not in.
      found = static_cast<bool>(in) && !std::filesystem::is_directory(root_ + path);
    }
    const std::string reply = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                              "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    write_all(client, reply);
    close(client);
  }
}
