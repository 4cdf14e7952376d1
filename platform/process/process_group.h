#pragma once

#include <sys/types.h>

// Whether some process of the process group still runs. A zombie does not
// count: its parent may never reap it (an orphan under an init that does not
// reap), and kill(-group, 0) would find it for ever.
bool process_group_runs(pid_t group);
