#pragma once

#include <string>

// The value of the number a typed entry begins with, as BASIC's VAL reads
// it (0 without one). A number beyond what the run-time can hold is as out
// of range as any other too large value: +infinity or -infinity here, never
// the overflow error, so the screen refuses it and asks again.
double typed_value(const std::string& entry);
