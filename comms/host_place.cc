/*
 * Resolves a DOS name to its host path and words the outcome for a message to the sysop.
 */
#include "comms/host_place.h"

#include <filesystem>

#include "platform/dos/dos_path.h"

std::string host_place(const std::string& dos_name) {
  std::string host;
  if (dos_resolve_path(dos_name, &host) != kDosOk) {
    return " (no host path: a directory on the way is missing, or its drive letter has no "
           "ZT_DRIVE_ setting)";
  }
  // lexically_normal works on the text alone, so the file need not exist.
  return " (host path " + std::filesystem::absolute(host).lexically_normal().string() + ")";
}
