#pragma once

#include <cstdint>
#include <string>

// A share in tenths of a percent as a report's number: "75.0", "0.0".
std::string PercentNumber(int64_t tenths);
