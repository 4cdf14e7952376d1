/*
 * Shifts the letters a to z by their ASCII distance, whatever the locale.
 */
#include "common/upper_case.h"

std::string upper_case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}
