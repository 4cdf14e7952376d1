/*
 * Reads a node number from the environment, and lets the drop file's own number win.
 */
#include "comms/node_setting.h"

#include <cstdlib>

#include "comms/door_call.h"

bool apply_node_setting(std::string* error) {
  const char* setting = std::getenv("ZT_NODE");
  if (setting == nullptr) return true;
  const std::string text = setting;
  const long node = std::strtol(text.c_str(), nullptr, 10);
  // strtol saturates on overflow, so a digit string of any length still fails the range test.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || node > 32767) {
    *error = "ZT_NODE='" + text + "' is no node number (0 to 32767)";
    return false;
  }
  if (!door_call.NodeGiven) door_call.NodeNumber = static_cast<int16_t>(node);
  return true;
}
