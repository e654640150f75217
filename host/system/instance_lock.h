// "Another copy already runs": an flock on a file beside the registry file. The kernel
// drops the lock when the process ends, so a crash leaves no stale lock, and a run with its
// own registry file (every test) never meets another run's lock.
#pragma once

#include <string>

struct HostInstanceLock {
    int fd = -1;  // the open lock file while the lock is held
};

// Takes the lock; 1 when this is the only copy, 0 when another copy holds it, -1 when the
// lock file cannot be opened (HostInstanceLockError tells why).
int HostAcquireInstanceLock(HostInstanceLock* lock);

// Why the last HostAcquireInstanceLock gave -1.
const char* HostInstanceLockError();

// Gives the lock up; nothing when it is not held.
void HostReleaseInstanceLock(HostInstanceLock* lock);

// The lock file: the registry file's path with ".instance" appended.
std::string HostInstanceLockPath();
