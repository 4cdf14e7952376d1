#include "door/run_door.h"

#include <gtest/gtest.h>

#include <vector>

#include "comms/door_call.h"
#include "comms/door_config.h"
#include "door/door_state.h"
#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"

namespace {

TEST(PortOverrides, ConfigurationLinesFourToSix) {
  const struct {
    std::vector<std::string> lines;  // from line 4 on
    // Signed 16-bit values: FFFF is 65535, held as -1, while 103E8 is 66536 and overflows.
    int16_t irq, base;
    int error;  // the run-time error raised, or 0
  } cases[] = {
      {{"reserved", "4", "3E8"}, 4, 1000, 0},
      {{"reserved", "3", "2f8"}, 3, 760, 0},
      {{"reserved", "4.6", "3E8"}, 5, 1000, 0},  // rounded to a whole number
      {{"reserved", " 5 IRQ", "2E8 HEX"}, 5, 744, 0},
      {{"reserved", "none", "3E8"}, 0, 0, 0},  // line 6 is not read
      {{"reserved", "NONE"}, 0, 0, 0},
      {{"reserved", "COM3", "XYZ"}, 0, 0, 0},
      {{"reserved", "4", "FFFF"}, 4, -1, 0},  // four digits are a 16-bit value
      {{"reserved", "4", "003E8"}, 4, 1000, 0},
      {{"reserved", "4", "103E8"}, 0, 0, kErrOverflow},
      {{"reserved", "4", "FFFFFFF"}, 0, 0, kErrOverflow},
      {{"reserved", "4"}, 0, 0, kErrInputPastEnd},
      {{"reserved"}, 0, 0, kErrInputPastEnd},
  };
  for (const auto& c : cases) {
    TestDir dir;
    std::string text = ".\r\nTest Board\r\nPCB\r\n";
    for (const std::string& line : c.lines) text += line + "\r\n";
    dir.write("ZTDOOR.CFG", text);
    door_call = DoorCall{};
    IrqOverride = PortBaseOverride = 99;  // "NONE" must clear what was there
    read_door_config("ZTDOOR.CFG");
    int error = 0;
    try {
      ReadPortOverrides();
    } catch (const RunError& e) {
      error = e.number();
    }
    // Reached after an error too, so the next case starts with its own file.
    close_door_config();
    EXPECT_EQ(error, c.error) << c.lines.size() << " lines";
    // A failing row's values are not compared: with "4" and "103E8" the interrupt is already 4
    // when the base overflows.
    if (c.error != 0) continue;
    EXPECT_EQ(IrqOverride, c.irq) << c.lines[1];
    EXPECT_EQ(PortBaseOverride, c.base) << c.lines[1];
  }
}

}  // namespace
