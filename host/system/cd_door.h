// The CD drive's door lock. A door is locked only when the folder lies on a mounted
// ISO 9660 or UDF file system whose device is a real CD drive; for anything else (a hard
// disk, an image mounted through a loop device, no permission) nothing is locked and
// nothing fails.
#pragma once

#include <string>

struct HostCdDoor {
    int fd = -1;    // the open drive while its door is locked
    int faked = 0;  // 1 while locked on the test fake
};

// Locks the door of the drive holding the folder; 1 when locked, 0 when nothing was done.
// A door still locked when the program ends through exit() is unlocked then.
int HostLockCdDoor(const char* linuxPath, HostCdDoor* door);

// Unlocks and closes the drive; nothing when the door is not locked.
void HostUnlockCdDoor(HostCdDoor* door);

// For tests: every door locks and unlocks on the fake, whatever the folder, until it is
// set to null again.
struct HostCdDoorFake {
    int locks = 0;
    int unlocks = 0;
    int locked = 0;
};
void SetHostCdDoorFakeForTest(HostCdDoorFake* fake);

// The device ("/dev/sr0") of the ISO 9660 or UDF file system mounted over the path, given
// the text of /proc/self/mountinfo; empty when the path's mount is of another kind.
std::string HostCdDeviceForPath(const std::string& mountInfo, const std::string& linuxPath);
