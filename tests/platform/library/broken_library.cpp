// A display library that starts and describes a driver but lacks every other entry.
#include "scene/core/library_interface.h"

#include <cstdio>

extern "C" int PreInitialise_(LibraryBlock*)
{
    return 1;
}

extern "C" int Analyse_(int, LibraryBlock* block)
{
    if (!block || block->driverCount < 0 || block->driverCount >= LIBRARY_MAX_DRIVERS)
        return 0;
    DriverEntry& driver = block->drivers[block->driverCount++];
    driver = DriverEntry{};
    std::snprintf(driver.name, sizeof driver.name, "Broken");
    driver.type = DRIVER_TYPE_DEFAULT;
    driver.modeCount = 1;
    driver.modes[0] = {640, 480, 16, 0, 0, 1};
    return 1;
}
