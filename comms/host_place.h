#pragma once

#include <string>

// Where a DOS name of the configuration or drop file lands on this host, for
// a sysop's message: " (host path /srv/bbs/drop/door.sys)", or why it lands
// nowhere.
std::string host_place(const std::string& dos_name);
