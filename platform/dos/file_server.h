#pragma once

#include <cstdint>

// A door directory may sit on a network file system (NFS, SMB, CephFS,
// GlusterFS), shared by doors on several machines. The client of such a file
// system keeps a file's length and contents in caches of its own, which
// outlive a lock: a door that counted records from a cached length would
// append over another machine's record, and a write kept back in the client
// would reach the server after the lock had gone to someone else. So, under
// a lock, a program takes the length from the server, drops the pages it has
// cached, and before it lets go hands what it wrote to the server.
//
// On a local disk none of that is needed (one page cache for everyone) and
// some of it costs (a sync waits for the disk, dropped pages are read from
// it again), so it is done only where the file sits on a network file system.

// Whether the open file `fd` lies on a file system shared between machines.
bool on_network_file_system(int fd);

// The length of the open file `fd` as the file server has it now, not as a
// client's attribute cache remembers it. 0, or an errno value.
int length_on_server(int fd, int64_t* length);

// Forgets the pages of `fd` cached on this machine, so that the next reads
// come from the server.
void drop_cached_pages(int fd);

// Hands what was written to `fd` to the server and waits until it has it.
// 0, or an errno value (a write the server refused shows here).
int flush_to_server(int fd);

// Tests: treat every file as if it lay on a network file system (true), or
// tell as usual (false).
void set_network_file_system_for_tests(bool every_file);
bool network_step(char step);  // MEASURE-ONLY
