/*
 * Sorts the processor into a class and, separately, measures its speed. IdentifyProcessor works
 * from the host's probes: CPUID where it exists, otherwise flag behaviour that tells older
 * processors apart. Vendor, family and MMX then pick the class from a table. IsSlowProcessor uses
 * none of this and simply counts clock reads.
 */
#include "platform/core/processor.h"

#include "host/system/clock.h"
#include "host/system/cpu.h"

#include <cstring>

uint32_t ProcessorClass = 0;

namespace {

char g_vendor[13];
uint32_t (*g_testClock)() = nullptr;

constexpr char VENDOR_INTEL[] = "GenuineIntel";
constexpr char VENDOR_CYRIX[] = "CyrixInstead";
constexpr char VENDOR_UNKNOWN[] = "????????????";

// Indexed by mmx * 16 + family. Intel and Cyrix share these contents: nothing without
// MMX, and with MMX 2 for family 6, 1 for any other family.
constexpr uint8_t CLASS_BY_FEATURES[32] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

void SetVendor(const char (&text)[13])
{
    std::memcpy(g_vendor, text, sizeof g_vendor);
}

// Lowest byte first, the order in which CPUID packs its text: 0x756E6547 becomes "Genu".
void StoreRegister(char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

uint32_t ReadTicks()
{
    return g_testClock ? g_testClock() : HostTickCount();
}

}  // namespace

uint32_t IdentifyProcessor(ProcessorInfo& info)
{
    info = ProcessorInfo{};
    info.vendor = g_vendor;
    // Zeroing also supplies the terminator: the three CPUID registers fill only 12 of the 13
    // bytes.
    std::memset(g_vendor, 0, sizeof g_vendor);

    const HostCpuProbes probes = HostProbeCpu();
    if (!probes.isX86) {
        // None of the probes mean anything here: no vendor, no features, class 0.
    } else if (!probes.alignmentFlagToggles) {
        SetVendor(VENDOR_UNKNOWN);
        info.family = 3;
    } else if (probes.idFlagToggles) {
        info.cpuidPresent = 1;
        const HostCpuidRegisters features = HostCpuid(1);
        info.stepping = static_cast<uint8_t>(features.eax & 0xFu);
        info.model = static_cast<uint8_t>((features.eax >> 4) & 0xFu);
        info.family = static_cast<uint8_t>((features.eax >> 8) & 0xFu);
        info.type = static_cast<uint8_t>((features.eax >> 12) & 0x3u);
        info.mmx = static_cast<uint8_t>((features.edx >> 23) & 0x1u);
        const HostCpuidRegisters vendor = HostCpuid(0);
        StoreRegister(g_vendor, vendor.ebx);
        StoreRegister(g_vendor + 4, vendor.edx);
        StoreRegister(g_vendor + 8, vendor.ecx);
    } else if (probes.divideLeavesFlags) {
        SetVendor(VENDOR_CYRIX);
        // mmx is still 0 here, so the table index is 6 and the class comes out as 0.
        info.family = 6;
    } else {
        SetVendor(VENDOR_UNKNOWN);
        info.family = 4;
    }

    // mmx is 0 or 1 and family at most 15, so the index stays within 0 to 31. An Intel family 6
    // with MMX gives 16 + 6 = 22, which holds 2.
    const int index = (info.mmx * 16) + info.family;
    uint32_t processorClass = 0;
    if (std::memcmp(g_vendor, VENDOR_INTEL, 12) == 0 || std::memcmp(g_vendor, VENDOR_CYRIX, 12) == 0)
        processorClass = CLASS_BY_FEATURES[index];
    ProcessorClass = processorClass;
    return processorClass;
}

int IsSlowProcessor()
{
    if (!g_testClock && HostClockIsVirtual())
        return 0;
    // Start on a fresh millisecond.
    const uint32_t first = ReadTicks();
    // A clock set by a test has to advance, or neither this loop nor the counting loop ends.
    while (ReadTicks() == first) {
    }
    const uint32_t start = ReadTicks();
    uint32_t count = 0;
    // The unsigned difference stays right when the tick count wraps past zero.
    while (static_cast<uint32_t>(ReadTicks() - start) < 500u)
        ++count;
    // The division drops the remainder: 37,499 reads give 374 and count as slow, 37,500 give 375
    // and do not.
    return ((count / 100u) < 375u) ? 1 : 0;
}

void ResetProcessorForTest()
{
    ProcessorClass = 0;
    std::memset(g_vendor, 0, sizeof g_vendor);
}

void SetProcessorClockForTest(uint32_t (*readTicks)())
{
    g_testClock = readTicks;
}
