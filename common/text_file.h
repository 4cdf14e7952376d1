#pragma once

#include <cstdint>
#include <string>

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"

// A text file read line by line, as BASIC's OPEN ... FOR INPUT with LINE INPUT
// and EOF. A line ends at CR LF, at a bare CR, or at a bare LF (boards on Linux
// write LF files); a Ctrl-Z (1Ah) ends the file, as in DOS text files. The
// last line needs no line end.
//
//   TextFile config(path);                 // RunError 53/76/... when it cannot be opened
//   std::string line = config.read_line();  // RunError 62 past the end
//   while (!drop.at_end()) lines.push_back(drop.read_line());
class TextFile {
 public:
  TextFile() = default;
  // Opens `dos_name` for input; an unexpected failure raises the RunError of
  // its DOS code (53 file not found, 76 path not found, ...).
  explicit TextFile(const std::string& dos_name);
  // The same without the run-time error: *error tells, and the file is open
  // only when it is 0.
  static TextFile open(const std::string& dos_name, DosError* error);

  bool is_open() const { return file_.is_open(); }
  // LINE INPUT: the next line without its line end. Past the end (or on a
  // file that is not open) raises RunError kErrInputPastEnd (62).
  std::string read_line();
  // EOF: true when no further line can be read.
  bool at_end();
  void close();

 private:
  bool fill();  // false at the end of the file (or at Ctrl-Z)
  DosFile file_;
  std::string buffer_;
  size_t pos_ = 0;
  int64_t offset_ = 0;  // file position of the end of buffer_
  bool ended_ = false;
};
