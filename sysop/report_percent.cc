/*
 * Formats with integers alone; the sign is set apart so that -5 gives \"-0.5\".
 */
#include "sysop/report_percent.h"

std::string PercentNumber(int64_t tenths) {
  const bool negative = tenths < 0;
  const int64_t magnitude = negative ? -tenths : tenths;
  return (negative ? "-" : "") + std::to_string(magnitude / 10) + "." +
         std::to_string(magnitude % 10);
}
