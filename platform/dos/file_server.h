#pragma once

#include <chrono>
#include <cstdint>
#include <string>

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

// Whether the open file `fd` lies on a file system shared between machines
// (*network). 0, or the errno value of a file that cannot be asked: ESTALE
// (or ENOENT) when a network file system's client opened a file the server
// no longer has under that name.
int on_network_file_system(int fd, bool* network);

// open(2) of `host` with `flags` (a new file gets mode 0666 before the umask),
// for the file the name stands for now. A name that another machine has just
// given to a new file (ztsysop replaces ZTMENU.DAT by a rename) can still
// lead a network file system's client to the old one, which the server no
// longer has: the open is refused as a stale handle, or succeeds (GlusterFS
// opens lazily) and everything done with the file then fails. That lasts as
// long as the client keeps the old name (GlusterFS's FUSE mount about a
// second), and is waited out here for up to kClientCacheWait. *network:
// whether the file is on a network file system. The descriptor, or -1 with errno.
int open_current_file(const std::string& host, int flags, bool* network);

// How long a network file system's client may go on answering from what it
// remembers, and how often to ask again meanwhile.
inline constexpr std::chrono::milliseconds kClientCacheWait{3000};
inline constexpr std::chrono::milliseconds kClientCacheSlice{10};

// One slice of that wait, before asking again: false once `deadline` has
// come; otherwise true after the slice, the lock waits' check run first so
// that a hang-up meanwhile ends the call at once.
bool wait_client_cache_slice(std::chrono::steady_clock::time_point deadline);

// The length of the open file `fd` as the file server has it now, not as the
// client's attribute cache remembers it. 0, or an errno value.
int length_on_server(int fd, int64_t* length);

// Forgets the pages of `fd` this machine has cached. A client that cached a
// page of a file while it was shorter keeps the page's tail as zeros after
// another machine has written records there (GlusterFS's FUSE mount does),
// and reads them back as records of NUL bytes.
void drop_cached_pages(int fd);

// Hands what was written to `fd` to the server and waits until it has it; the
// server's answer also renews what the client knows of the file (GlusterFS's
// client takes the length from it; without it, AT_STATX_FORCE_SYNC reaches
// only the client's own attribute cache). 0, or an errno value: a write the
// server refused shows here.
int sync_with_server(int fd);

// Tests: treat every file as if it lay on a network file system (true), or
// tell as usual (false).
void set_network_file_system_for_tests(bool every_file);
