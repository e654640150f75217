#include "host/system/cd_door.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const char MOUNTS[] =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "30 22 11:0 / /media/cdrom rw shared:5 - iso9660 /dev/sr0 ro\n"
    "31 22 11:1 / /media/dvd\\040disc ro - udf /dev/sr1 ro\n"
    "32 22 7:0 / /mnt/image ro - iso9660 /dev/loop0 ro\n"
    "33 30 0:50 / /media/cdrom/extra rw - tmpfs tmpfs rw\n"
    "broken line\n";

TEST(CdDoor, DeviceOfTheMountHoldingThePath)
{
    struct Case {
        const char* path;
        const char* device;
    } const cases[] = {
        {"/media/cdrom", "/dev/sr0"},
        {"/media/cdrom/GOLF/DATA", "/dev/sr0"},
        {"/media/dvd disc/x", "/dev/sr1"},
        {"/mnt/image/x", "/dev/loop0"},  // an image: the drive check happens on the device
        {"/media/cdrom/extra/x", ""},    // a later mount over the CD is no CD
        {"/media/cdromx", ""},           // a prefix of the name is not the folder
        {"/home/player", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostCdDeviceForPath(MOUNTS, c.path), c.device) << c.path;
}

TEST(CdDoor, NothingIsLockedOffACd)
{
    HostCdDoor door;
    EXPECT_EQ(HostLockCdDoor("/", &door), 0);
    EXPECT_EQ(door.fd, -1);
    EXPECT_EQ(HostLockCdDoor("/no/such/folder", &door), 0);
    EXPECT_EQ(HostLockCdDoor(nullptr, &door), 0);
    HostUnlockCdDoor(&door);
    EXPECT_EQ(door.fd, -1);
}

} // namespace
