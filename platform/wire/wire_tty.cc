/*
 * Drives a serial port or pseudo-terminal as the caller's line. open_path saves the terminal's
 * settings and switches it to raw mode, and the destructor puts them back. Whether the device has
 * modem lines is tested once, in the constructor. With them, DTR, RTS and carrier are the real
 * signals; without them, carrier means that the other end is still there, and dropping DTR sets
 * gone_, which ends both reading and writing.
 */
#include "platform/wire/wire_tty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/wire/wire_fd_io.h"

namespace {

struct SpeedEntry {
  uint32_t rate;
  speed_t code;
};

// clang-format off
constexpr SpeedEntry kSpeeds[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};
// clang-format on

}  // namespace

// Picks the highest listed speed not above the rate, which works because the table is in rising
// order. 28800 gives B19200, a rate below 50 gives B50, and one above 230400 gives B230400.
speed_t tty_speed_for(uint32_t rate) {
  speed_t code = B50;
  for (const SpeedEntry& e : kSpeeds) {
    if (e.rate <= rate) code = e.code;
  }
  return code;
}

std::unique_ptr<TtyWire> TtyWire::open_path(const std::string& path, std::string* error) {
  // Not our controlling terminal: a hang-up on it must not signal us behind
  // the driver's back.
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  termios saved{};
  // This doubles as the test for a terminal: it fails on a plain file or other device.
  if (tcgetattr(fd, &saved) != 0) {
    *error = path + ": not a terminal";
    close(fd);
    return nullptr;
  }
  termios raw = saved;
  cfmakeraw(&raw);
  raw.c_cflag |= CLOCAL | CREAD;  // carrier is read from DCD, not enforced by the kernel
  raw.c_cflag &= ~HUPCL;          // closing must not drop DTR: the BBS keeps the call
  raw.c_cflag |= CRTSCTS;         // the kernel's queue honours CTS as the driver does
  // With at least one byte required, a non-blocking read of an empty line fails with EAGAIN. With
  // VMIN at 0 it could return 0, which looks like end of file.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  return std::unique_ptr<TtyWire>(new TtyWire(fd, saved));
}

TtyWire::TtyWire(int fd, const termios& saved) : fd_(fd), saved_(saved) {
  int lines = 0;
  // A pseudo-terminal normally refuses this request, and that selects the carrier rules without
  // modem lines.
  has_modem_lines_ = ioctl(fd_, TIOCMGET, &lines) == 0;
}

TtyWire::~TtyWire() {
  termios restore = saved_;
  // The saved settings may have HUPCL on; restoring it just before close would drop DTR and end
  // the call.
  restore.c_cflag &= ~HUPCL;
  tcsetattr(fd_, TCSADRAIN, &restore);
  close(fd_);
}

ssize_t TtyWire::receive(uint8_t* data, size_t size) {
  if (gone_) return -1;
  return fd_read_now(fd_, FdKind::kOwned, data, size);
}

bool TtyWire::send(const uint8_t* data, size_t size) {
  if (gone_) return false;
  return fd_write_all(fd_, FdKind::kOwned, data, size);
}

void TtyWire::set_speed(uint32_t rate) {
  termios t{};
  // Starts from the current settings so that only the speed changes and raw mode stays.
  if (tcgetattr(fd_, &t) != 0) return;
  speed_t code = tty_speed_for(rate);
  cfsetispeed(&t, code);
  cfsetospeed(&t, code);
  tcsetattr(fd_, TCSANOW, &t);
}

void TtyWire::set_modem_control(bool dtr, bool rts) {
  bool dropped = dtr_ && !dtr;
  dtr_ = dtr;
  if (!has_modem_lines_) {
    if (dropped) gone_ = true;
    return;
  }
  // Each signal lands in exactly one mask: DTR on with RTS off sets TIOCM_DTR and clears
  // TIOCM_RTS. Using set and clear requests leaves the other lines alone.
  int set = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
  int clear = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
  if (set) ioctl(fd_, TIOCMBIS, &set);
  if (clear) ioctl(fd_, TIOCMBIC, &clear);
}

ModemLines TtyWire::modem_lines() {
  ModemLines m;
  if (gone_) return m;
  if (!has_modem_lines_) {
    m.carrier = !fd_hung_up(fd_);
    m.clear_to_send = true;
    m.data_set_ready = m.carrier;
    return m;
  }
  int lines = 0;
  // If the lines can't be read, the ModemLines defaults are returned.
  if (ioctl(fd_, TIOCMGET, &lines) != 0) return m;
  m.carrier = (lines & TIOCM_CAR) != 0;
  m.clear_to_send = (lines & TIOCM_CTS) != 0;
  m.data_set_ready = (lines & TIOCM_DSR) != 0;
  m.ring = (lines & TIOCM_RNG) != 0;
  return m;
}
