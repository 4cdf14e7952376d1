#pragma once

// Whether a descriptor this process holds is a stream socket with a peer on
// the other end: what a board hands a door as its caller. A local call never
// holds one, whatever its drop file's handle line says.
bool is_connected_stream_socket(int fd);
