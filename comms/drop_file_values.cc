/*
 * Turns lines of a drop file into field values, with both number readers built on leading_number,
 * and sets fixed values for fields a drop file lacks.
 */
#include "comms/drop_file_values.h"

#include "common/basic_number.h"
#include "common/blanks.h"
#include "common/upper_case.h"
#include "comms/door_call.h"

int16_t drop_number16(const std::string& line) { return to_int16(leading_number(line)); }

int32_t drop_number32(const std::string& line) { return to_int32(leading_number(line)); }

// Whole minutes: the seconds left over are not the caller's to keep.
int16_t drop_minutes_of_seconds(const std::string& line) {
  // Read as 32 bits, since a day of 86400 seconds is too large for 16; the division drops the
  // rest, so 119 seconds give 1.
  const int32_t minutes = drop_number32(line) / 60;
  return to_int16(minutes);
}

bool drop_flag(const std::string& line) {
  const std::string word = upper_case(trim_blanks(line));
  // The words are tried first, since TRUE has no leading number and would count as 0.
  if (word == "TRUE") return true;
  if (word == "FALSE") return false;
  return drop_number16(line) != 0;
}

int16_t drop_port_digit(const std::string& line) {
  return line.size() < 4 ? 0 : drop_number16(line.substr(3, 1));
}

std::string drop_file_name(const std::string& name) { return door_call.DropDir + "\\" + name; }

void set_fields_not_given() {
  DoorCall& call = door_call;
  call.Password = "  ????  ";
  call.ExpirationDate = "?\?/?\?/?\?";
  call.HomePhone = "Not Available";
  call.WorkPhone = "Not Available";
  call.ScreenLines = 23;
}
