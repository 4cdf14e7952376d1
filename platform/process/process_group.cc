/*
 * Finds a live member of a process group by reading the stat line of each numbered /proc directory
 * until one matches.
 */
#include "platform/process/process_group.h"

#include <dirent.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <string>

bool process_group_runs(pid_t group) {
  DIR* proc = opendir("/proc");
  // Without /proc the answer comes from kill, which counts zombies too.
  if (proc == nullptr) return kill(-group, 0) == 0;
  bool runs = false;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
    std::string stat;
    // A process may end between readdir and this read; it is then passed over.
    if (!std::getline(in, stat)) continue;
    // pid (comm) state ppid pgrp ...: comm may hold blanks and parentheses.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    long pgrp = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld", &state, &ppid, &pgrp) != 3) continue;
    if (pgrp == group && state != 'Z' && state != 'X') {
      runs = true;
      break;
    }
  }
  closedir(proc);
  return runs;
}
