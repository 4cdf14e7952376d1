#pragma once

#include <cstdint>
#include <string>

// How drop-file lines turn into values: the line's leading number, rounded
// half to even, checked against the field's width (run-time error 6 when it
// does not fit).
int16_t drop_number16(const std::string& line);
int32_t drop_number32(const std::string& line);
// A line of seconds as whole minutes; the minutes must fit 16 bits.
int16_t drop_minutes_of_seconds(const std::string& line);
// A flag line: its number is not 0. Some boards write TRUE and FALSE instead
// of numbers, so those words (any case, blanks around) count as 1 and 0.
bool drop_flag(const std::string& line);
// The number of the line's 4th character ("COM2:" gives 2); 0 when shorter.
int16_t drop_port_digit(const std::string& line);
// DropDir + "\" + name.
std::string drop_file_name(const std::string& name);
// For a drop file that gives no password, subscription date, phones or screen
// length: what the status line's caller page shows in their place.
void set_fields_not_given();
