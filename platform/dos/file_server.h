#pragma once

#include <cstdint>

// A door directory may sit on a network file system (NFS, SMB, CephFS,
// GlusterFS), shared by doors on several machines. The client of such a file
// system keeps a file's length and contents in caches of its own, and may
// keep back what a program wrote, past the lock the program held: a door that
// counted records from a cached length would append over another machine's
// record. So, once a lock is held, a program asks the server for the length,
// and before it lets go it hands what it wrote to the server.
//
// On a local disk none of that is needed (one page cache for everyone) and a
// sync waits for the disk, so it is done only where the file sits on a
// network file system.

// Whether the open file `fd` lies on a file system shared between machines.
bool on_network_file_system(int fd);

// The length of the open file `fd` as the file server has it now, not as the
// client's attribute cache remembers it. 0, or an errno value.
int length_on_server(int fd, int64_t* length);

// Hands what was written to `fd` to the server and waits until it has it; the
// server's answer also renews what the client knows of the file (GlusterFS's
// client takes the length from it; without it, AT_STATX_FORCE_SYNC reaches
// only the client's own attribute cache). 0, or an errno value: a write the
// server refused shows here.
int sync_with_server(int fd);

// Tests: treat every file as if it lay on a network file system (true), or
// tell as usual (false).
void set_network_file_system_for_tests(bool every_file);
