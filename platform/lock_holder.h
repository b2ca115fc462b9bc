// Which program holds a lock on a file: for telling the user which program to close.
#pragma once

#include <sys/types.h>

#include <string>

namespace orv::platform {

// The program that holds a lock on the file open as `descriptor` which keeps a write lock on the
// bytes [start, start + length) from this process: its name and process number ("orrivane,
// process 4242"), only the number when its name cannot be read, and empty when no such lock is
// held or its holder cannot be known (a process of another PID namespace).
std::string ProgramHoldingLock(int descriptor, off_t start, off_t length);

}  // namespace orv::platform
