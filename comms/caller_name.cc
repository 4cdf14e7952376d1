/*
 * Derives the caller's first and last name in door_call from UserName. split_caller_name comes
 * first, as substitute_sysop_name works on the FirstName it leaves.
 */
#include "comms/caller_name.h"

#include "comms/door_call.h"
#include "comms/output.h"

std::string capitalize_word(const std::string& text) {
  std::string word = text;
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') {
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
  }
  return word;
}

void split_caller_name() {
  const std::string& name = door_call.UserName;
  size_t blank = name.find(' ');
  if (blank == std::string::npos) {
    door_call.FirstName = name;
    return;
  }
  door_call.FirstName = name.substr(0, blank);
  // Only the first blank splits: "ANN MC DONALD" gives "ANN" and "Mc donald".
  door_call.LastName = capitalize_word(name.substr(blank + 1));
}

void substitute_sysop_name() {
  // Compared before capitalising, which would turn "SYSOP" into "Sysop".
  if (door_call.FirstName == "SYSOP") door_call.FirstName = trim_field(door_call.SysopName);
  door_call.FirstName = capitalize_word(door_call.FirstName);
}
