/*
 * Holds an exclusive flock through a descriptor kept in the caller's struct, from a successful
 * acquire until release closes it.
 */
#include "host/system/instance_lock.h"

#include "host/system/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
std::string g_lockError;
}

const char* HostInstanceLockError()
{
    return g_lockError.c_str();
}

std::string HostInstanceLockPath()
{
    return RegistryFilePath() + ".instance";
}

int HostAcquireInstanceLock(HostInstanceLock* lock)
{
    if (!lock || lock->fd >= 0)
        return 0;
    const std::string path = HostInstanceLockPath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // O_CLOEXEC keeps the descriptor, and with it the lock, from passing to a program started by
    // exec.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Not another copy: a lock that cannot be taken must not pass for one.
        g_lockError = path + ": " + std::strerror(errno);
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return 0;
    }
    lock->fd = fd;
    return 1;
}

void HostReleaseInstanceLock(HostInstanceLock* lock)
{
    if (!lock || lock->fd < 0)
        return;
    flock(lock->fd, LOCK_UN);
    close(lock->fd);
    // Back to -1, so a second release does nothing and the struct can be used to acquire again.
    lock->fd = -1;
}
