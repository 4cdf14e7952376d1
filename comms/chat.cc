#include "comms/chat.h"

#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "platform/bios/bios_keyboard.h"

namespace {

constexpr int16_t kEsc = 27;
constexpr int16_t kCtrlX = 24;

int16_t chat_column = 0;

bool ends_chat(int16_t key) { return key == kEsc || key == kCtrlX; }
bool shown_in_chat(int16_t key) { return key == 8 || key == 13 || (key >= 32 && key <= 255); }

}  // namespace

void chat_char(int16_t key) {
  if (is_backspace(key)) {
    if (chat_column > 0) {
      erase_chars(1);
      --chat_column;
    }
    return;
  }
  put_text(std::string(1, static_cast<char>(key)));
  ++chat_column;
  if (key == 13) {
    put_text("\n");
    chat_column = 0;
    page_check();
  }
}

void chat() {
  bool paging = door_call.PagingOn;
  InChat = true;
  chat_column = 0;
  door_call.PagingOn = false;
  time_credit(1);
  put_ansi(ansi::kLightCyan);
  print_line(
      door_call.Crlf + door_call.Crlf + "Hi, This is " + door_call.SysopName + door_call.Crlf, 1,
      1);

  // The sysop's keys first, then the caller's bytes: an Esc or Ctrl-X ends
  // the chat only when it is the last key the pass took. Looking for a local
  // key gives up the time slice when there is none, so an idle chat rests.
  int16_t key = 0;
  while (!ends_chat(key)) {
    if (bios_key_waiting()) {
      put_ansi(ansi::kLightGreen);
      while (bios_key_waiting()) {
        key = get_key();
        if (ends_chat(key)) break;
        if (shown_in_chat(key)) chat_char(key);
      }
    }
    // A caller who hangs up sends nothing more; without this look at the
    // carrier the call would wait for the sysop's next key to notice.
    if (!door_call.LocalMode) serial_check_carrier();
    if (!door_call.LocalMode && serial_rx_empty() == 0) {
      put_ansi(ansi::kWhite);
      while (serial_rx_empty() == 0) {
        key = serial_receive();
        if (shown_in_chat(key)) chat_char(key);
      }
    }
  }

  InChat = false;
  LastActivity = door_clock();
  time_credit(0);
  put_ansi(ansi::kYellow);
  door_call.PagingOn = paging;
}
