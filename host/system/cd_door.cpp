#include "host/system/cd_door.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// mountinfo escapes blanks and backslashes in paths as octal "\040".
std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '7') {
            out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The drive keeps its door locked after the last close, so a door still locked when the
// program ends by exit() (the data errors end it so) is unlocked on the way out.
HostCdDoor* g_lockedDoor = nullptr;
bool g_exitHookSet = false;
HostCdDoorFake* g_fake = nullptr;

void UnlockAtExit()
{
    HostUnlockCdDoor(g_lockedDoor);
}

bool IsUnder(const std::string& path, const std::string& mountPoint)
{
    if (mountPoint == "/")
        return !path.empty() && path[0] == '/';
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

} // namespace

std::string HostCdDeviceForPath(const std::string& mountInfo, const std::string& linuxPath)
{
    std::istringstream lines(mountInfo);
    std::string line;
    std::string bestPoint;
    std::string bestType;
    std::string bestSource;
    bool found = false;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point options [optional...] - type source super
        std::istringstream fields(line);
        std::vector<std::string> parts;
        std::string part;
        while (fields >> part)
            parts.push_back(part);
        size_t dash = 0;
        while (dash < parts.size() && parts[dash] != "-")
            ++dash;
        if (parts.size() < 5 || dash + 2 >= parts.size())
            continue;
        const std::string point = Unescape(parts[4]);
        // The last matching mount over the longest prefix is the one that shows.
        if (IsUnder(linuxPath, point) && (!found || point.size() >= bestPoint.size())) {
            bestPoint = point;
            bestType = parts[dash + 1];
            bestSource = Unescape(parts[dash + 2]);
            found = true;
        }
    }
    if (!found || (bestType != "iso9660" && bestType != "udf"))
        return std::string();
    return bestSource;
}

int HostLockCdDoor(const char* linuxPath, HostCdDoor* door)
{
    if (!linuxPath || !door || door->fd >= 0 || door->faked)
        return 0;
    if (g_fake) {
        door->faked = 1;
        ++g_fake->locks;
        g_fake->locked = 1;
        return 1;
    }
    char resolved[PATH_MAX];
    if (!realpath(linuxPath, resolved))
        return 0;
    std::ifstream file("/proc/self/mountinfo");
    if (!file)
        return 0;
    std::stringstream text;
    text << file.rdbuf();
    const std::string device = HostCdDeviceForPath(text.str(), resolved);
    if (device.empty())
        return 0;
    struct stat info {};
    if (stat(device.c_str(), &info) != 0 || !S_ISBLK(info.st_mode))
        return 0;
    const int fd = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // A loop device holding an image answers no CD capabilities: no door to lock.
    if (ioctl(fd, CDROM_GET_CAPABILITY, 0) < 0 || ioctl(fd, CDROM_LOCKDOOR, 1) < 0) {
        close(fd);
        return 0;
    }
    door->fd = fd;
    g_lockedDoor = door;
    if (!g_exitHookSet) {
        g_exitHookSet = true;
        std::atexit(UnlockAtExit);
    }
    return 1;
}

void HostUnlockCdDoor(HostCdDoor* door)
{
    if (door && door->faked) {
        door->faked = 0;
        if (g_fake) {
            ++g_fake->unlocks;
            g_fake->locked = 0;
        }
        return;
    }
    if (!door || door->fd < 0)
        return;
    ioctl(door->fd, CDROM_LOCKDOOR, 0);
    close(door->fd);
    door->fd = -1;
    if (g_lockedDoor == door)
        g_lockedDoor = nullptr;
}

void SetHostCdDoorFakeForTest(HostCdDoorFake* fake)
{
    g_fake = fake;
}
