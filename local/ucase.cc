/*
 * Shifts a to z by plain byte arithmetic, whatever the locale.
 */
#include "local/ucase.h"

std::string ucase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}
