/*
 * Asks the system whether a write would be permitted and turns a permission refusal into a
 * CommandFailure; other errors pass without a report.
 */
#include "local/write_access.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "local/command_line.h"

void RequireWritableDirectory() {
  if (access(".", W_OK) == 0 || errno != EACCES) return;
  std::error_code error;
  // The error_code form reports failure without throwing, and the message then says ".".
  const std::filesystem::path here = std::filesystem::current_path(error);
  throw CommandFailure((error ? std::string(".") : here.string()) + ": permission denied");
}

void RequireWritableFile(const std::string& name) {
  if (access(name.c_str(), W_OK) == 0) return;
  if (errno == ENOENT) {
    RequireWritableDirectory();
  } else if (errno == EACCES) {
    throw CommandFailure(name + ": permission denied");
  }
}
