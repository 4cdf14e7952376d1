#pragma once

// The door's palette: the ANSI colour codes its screens send (put_ansi sends
// them to ANSI callers only), and the bulletins ztsysop writes for the board
// draw with, so that a bulletin looks like the door's own screens. The names
// are the PC's 16 text colours. Each code starting with 0 sets the whole
// attribute, whatever came before it.
//
// Char arrays, so that a code goes where a const char* or a std::string does
// and joins a std::string with +: kIndent + ansi::kYellow + text.
namespace ansi {

inline constexpr char kLightGrey[] = "\x1b[0;37m";  // the door's plain text
inline constexpr char kWhite[] = "\x1b[0;1;37m";
inline constexpr char kYellow[] = "\x1b[0;1;33m";
inline constexpr char kLightRed[] = "\x1b[0;1;31m";
inline constexpr char kLightGreen[] = "\x1b[0;1;32m";
inline constexpr char kLightCyan[] = "\x1b[0;1;36m";
inline constexpr char kLightMagenta[] = "\x1b[0;1;35m";
inline constexpr char kLightBlue[] = "\x1b[0;1;34m";
inline constexpr char kCyan[] = "\x1b[0;36m";
inline constexpr char kBlue[] = "\x1b[0;34m";
inline constexpr char kRed[] = "\x1b[0;31m";

inline constexpr char kBlinkingYellow[] = "\x1b[0;1;5;33m";
inline constexpr char kBlinkingLightRed[] = "\x1b[0;1;5;31m";
inline constexpr char kBlinkingLightCyan[] = "\x1b[0;1;5;36m";

// On a background: the welcome screen's title box and the menu's rows.
inline constexpr char kLightGreyOnBlue[] = "\x1b[0;37;44m";
inline constexpr char kWhiteOnBlue[] = "\x1b[0;1;37;44m";
inline constexpr char kLightCyanOnBlue[] = "\x1b[0;1;36;44m";
inline constexpr char kYellowOnBlue[] = "\x1b[0;1;33;44m";
inline constexpr char kBlueOnLightGrey[] = "\x1b[0;34;47m";
inline constexpr char kWhiteOnLightGrey[] = "\x1b[0;1;37;47m";
inline constexpr char kLightCyanOnLightGrey[] = "\x1b[0;1;36;47m";
inline constexpr char kYellowOnLightGrey[] = "\x1b[0;1;33;47m";

// The paging prompts' codes: bright on black, then the foreground alone
// changed (it stays bright), and at the end the terminal's own colours.
inline constexpr char kLightGreenOnBlack[] = "\x1b[1;32;40m";
inline constexpr char kYellowOnBlack[] = "\x1b[1;33;40m";
inline constexpr char kForegroundRed[] = "\x1b[31m";
inline constexpr char kForegroundYellow[] = "\x1b[33m";
inline constexpr char kReset[] = "\x1b[0m";

}  // namespace ansi
