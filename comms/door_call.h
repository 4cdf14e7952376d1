#pragma once

#include <cstdint>
#include <string>

// The one record of a call, shared by the communications layer and the quiz
// application: who the caller is, the BBS, the port, the time limit and the
// screen state. Filled at start-up from the configuration file and the drop
// file; the application reads it and sets only KeepCase.
struct DoorCall {
  int16_t ComPort = 0;  // 1 to 4; 0 is a local call
  int16_t NodeNumber = 0;
  // Whether the drop file named the node; where it did not, the board's
  // ZT_NODE setting stands in (init_door).
  bool NodeGiven = false;
  int16_t SecurityLevel = 0;
  int16_t MinutesAtStart = 0;
  bool Ansi = false;
  int16_t ScreenLines = 0;  // lines per page for "More?"; 0 never pauses
  bool LocalMode = false;
  int16_t LineCount = 0;
  bool PagingOn = false;
  bool KeepCase = false;
  int16_t MinutesLeft = 0;
  int16_t TimeAdjust = 0;
  std::string BbsType;
  std::string BbsDir;
  std::string GenDir;
  std::string SysopName;
  std::string DropDir;
  std::string BbsName;
  std::string UserName;
  std::string FirstName;
  std::string LastName;
  std::string City;
  std::string HomePhone;
  std::string WorkPhone;
  std::string Password;
  std::string LastCallDate;
  std::string ExpirationDate;
  std::string Crlf;
  int32_t BaudRate = 0;
  int32_t PortRate = 0;
  int32_t TimesOn = 0;
  int32_t StartTime = 0;
  int32_t LastCheckTime = 0;
  std::string LogOnTime;
};

// Zero-filled when the program starts; never freed.
extern DoorCall door_call;
