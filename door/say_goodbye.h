#pragma once

// The caller's "G" on a GAP board: thanks, time online, hang up, exit code 62.
[[noreturn]] void SayGoodbye();
