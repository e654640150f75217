/*
 * Takes, refuses and releases the instance lock, where 1 means taken, 0 means another holder has
 * it and -1 means the lock file could not be opened. The lock's path is the registry's path plus a
 * suffix, so two installs have two locks.
 */
#include "host/system/instance_lock.h"

#include "tests/fixtures/install_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    TestInstall install{"lock"};
    EXPECT_EQ(HostInstanceLockPath(), install.registryFile + ".instance");
    HostInstanceLock first;
    HostInstanceLock second;
    ASSERT_EQ(HostAcquireInstanceLock(&first), 1);
    EXPECT_EQ(HostAcquireInstanceLock(&second), 0);
    EXPECT_EQ(second.fd, -1);
    HostReleaseInstanceLock(&first);
    EXPECT_EQ(HostAcquireInstanceLock(&second), 1);
    HostReleaseInstanceLock(&second);
    // The second release finds a lock that is already let go; releasing must stand being repeated.
    HostReleaseInstanceLock(&second);
}

TEST(InstanceLock, ALockFileThatCannotBeOpenedIsNoOtherCopy)
{
    TestInstall install{"lock-blocked"};
    std::filesystem::create_directory(HostInstanceLockPath());
    HostInstanceLock lock;
    EXPECT_EQ(HostAcquireInstanceLock(&lock), -1);
    EXPECT_EQ(lock.fd, -1);
    EXPECT_NE(std::string(HostInstanceLockError()).find(HostInstanceLockPath()), std::string::npos);
    std::filesystem::remove(HostInstanceLockPath());
}

TEST(InstanceLock, RunsWithOtherRegistriesNeverMeet)
{
    HostInstanceLock first;
    HostInstanceLock second;
    {
        // The inner scope ends the first install while its lock is still held.
        TestInstall one{"lock-one"};
        ASSERT_EQ(HostAcquireInstanceLock(&first), 1);
    }
    TestInstall two{"lock-two"};
    EXPECT_EQ(HostAcquireInstanceLock(&second), 1);
    HostReleaseInstanceLock(&first);
    HostReleaseInstanceLock(&second);
}

} // namespace
