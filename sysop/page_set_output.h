#pragma once

#include <string>
#include <utility>
#include <vector>

// A set of pages published as one: `dir` holds exactly `pages` (file name
// and text) afterwards, and a visitor sees the old set or the new one, never
// a mix. The new set is written whole in a directory beside `dir`, then the
// two are exchanged in one step and the old set removed. Refused, touching
// nothing, when `dir` is not a directory (or a symbolic link), or holds
// anything but the pages of a set (a file not ending in ".html", a
// directory): the sysop's other files are never removed with it.
void WritePageSet(const std::string& dir,
                  const std::vector<std::pair<std::string, std::string>>& pages);
