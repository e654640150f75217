/*
 * Checks how a processor is identified and how a slow one is recognised. Most tests install a fake
 * host processor, call IdentifyProcessor and compare both the filled ProcessorInfo and the global
 * ProcessorClass with what its probes and CPUID registers should give; one runs on the real
 * machine. The speed tests replace the clock with a scripted one that allows an exact number of
 * reads within the measured 500 ms. Fakes, class and clock are global, so the fixtures reset them
 * after each test.
 */
#include "platform/core/processor.h"

#include "host/system/cpu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Packs four characters with the first in the lowest byte, as CPUID returns them: \"Genu\" becomes
// 0x756E6547. The cast through uint8_t stops a negative char from spreading into the higher bytes.
uint32_t Text4(const char* text)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) | (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24);
}

// A processor with CPUID that reports this vendor and these leaf 1 registers.
HostCpuFake CpuidProcessor(const char* vendor, uint32_t eax, uint32_t edx)
{
    HostCpuFake fake;
    // The first probe must be 1 for a processor to be looked at further, the second tells a 486
    // from a 386, the third reports CPUID and the fourth is the divide test that finds a Cyrix.
    fake.probes = {1, 1, 1, 0};
    fake.leaf0.eax = 1;
    // The vendor text is spread over EBX, EDX and ECX in that order, so \"GenuineIntel\" is stored
    // as \"Genu\", \"ineI\" and \"ntel\".
    fake.leaf0.ebx = Text4(vendor);
    fake.leaf0.edx = Text4(vendor + 4);
    fake.leaf0.ecx = Text4(vendor + 8);
    fake.leaf1.eax = eax;
    fake.leaf1.edx = edx;
    return fake;
}

// Leaf 1 EAX of a family, with stepping 1 and model 2.
uint32_t Family(uint32_t family)
{
    // Family 6 gives 0x621. The field has four bits, so 15 is the largest family that fits.
    return (family << 8) | 0x21u;
}

// CPUID leaf 1 reports MMX in bit 23 of EDX.
constexpr uint32_t MMX = 1u << 23;

class Processor : public testing::Test {
protected:
    void TearDown() override
    {
        ResetHostCpuFakeForTest();
        ResetProcessorForTest();
    }
};

TEST_F(Processor, ClassByVendorFamilyAndMmx)
{
    // Class 2 needs a known vendor, MMX and family 6 exactly; the same vendors with MMX in another
    // family get 1, even family 15. Without MMX, or with any other vendor, the class is 0.
    struct {
        const char* vendor;
        uint32_t family;
        uint32_t edx;
        uint32_t processorClass;
    } cases[] = {
        {"GenuineIntel", 6, MMX, 2},
        {"GenuineIntel", 5, MMX, 1},
        {"GenuineIntel", 15, MMX, 1},
        {"GenuineIntel", 6, 0, 0},
        {"GenuineIntel", 5, ~MMX, 0},  // every feature but MMX
        {"CyrixInstead", 6, MMX, 2},
        {"CyrixInstead", 5, MMX, 1},
        {"CyrixInstead", 6, 0, 0},
        {"AuthenticAMD", 6, MMX, 0},
        {"AuthenticAMD", 5, 0xFFFFFFFFu, 0},
        {"GenuineIntex", 6, MMX, 0},  // only the whole vendor text counts
    };
    for (const auto& c : cases) {
        SetHostCpuFakeForTest(CpuidProcessor(c.vendor, Family(c.family), c.edx));
        ProcessorInfo info;
        EXPECT_EQ(IdentifyProcessor(info), c.processorClass) << c.vendor << " family " << c.family;
        EXPECT_EQ(ProcessorClass, c.processorClass) << c.vendor << " family " << c.family;
        EXPECT_STREQ(info.vendor, c.vendor);
        EXPECT_EQ(info.cpuidPresent, 1);
        EXPECT_EQ(info.family, c.family);
        EXPECT_EQ(info.mmx, (c.edx & MMX) ? 1 : 0);
    }
}

TEST_F(Processor, FieldsComeFromTheirBitsOfLeafOne)
{
    // Stepping 0xA, model 6, family 0xF, bits 12 to 15 all set (type takes two), and
    // the extended family and model bits above them, which are not read.
    SetHostCpuFakeForTest(CpuidProcessor("GenuineIntel", 0x0FFFFF6Au, MMX));
    ProcessorInfo info;
    // Family 15 is not 6, so this processor is class 1 in spite of its high family number.
    EXPECT_EQ(IdentifyProcessor(info), 1u);
    EXPECT_EQ(info.stepping, 0xA);
    EXPECT_EQ(info.model, 6);
    EXPECT_EQ(info.family, 15);
    EXPECT_EQ(info.type, 3);
    EXPECT_EQ(info.mmx, 1);
}

TEST_F(Processor, WithoutCpuid)
{
    // The divide probe counts only together with the 486 probe: with both set the result is a
    // Cyrix of family 6, while a 386 with the divide probe set stays an unknown vendor of family
    // 3.
    struct {
        const char* name;
        HostCpuProbes probes;
        const char* vendor;
        uint8_t family;
    } cases[] = {
        {"386", {1, 0, 0, 0}, "????????????", 3},
        {"486", {1, 1, 0, 0}, "????????????", 4},
        {"Cyrix 486", {1, 1, 0, 1}, "CyrixInstead", 6},
        {"386 whose divide keeps the flags", {1, 0, 0, 1}, "????????????", 3},
    };
    for (const auto& c : cases) {
        // CPUID answers that would give class 2 if anything read them.
        HostCpuFake fake = CpuidProcessor("GenuineIntel", Family(6), 0xFFFFFFFFu);
        fake.probes = c.probes;
        SetHostCpuFakeForTest(fake);
        ProcessorInfo info;
        // The 9s stand for old contents, so the zeros below prove that each field is written even
        // without CPUID.
        info.cpuidPresent = 9;
        info.stepping = 9;
        info.model = 9;
        info.type = 9;
        info.mmx = 9;
        EXPECT_EQ(IdentifyProcessor(info), 0u) << c.name;
        EXPECT_EQ(ProcessorClass, 0u) << c.name;
        EXPECT_STREQ(info.vendor, c.vendor) << c.name;
        EXPECT_EQ(info.family, c.family) << c.name;
        EXPECT_EQ(info.cpuidPresent, 0) << c.name;
        EXPECT_EQ(info.stepping, 0) << c.name;
        EXPECT_EQ(info.model, 0) << c.name;
        EXPECT_EQ(info.type, 0) << c.name;
        EXPECT_EQ(info.mmx, 0) << c.name;
    }
}

TEST_F(Processor, OtherKindsOfProcessorAreClassZero)
{
    HostCpuFake fake = CpuidProcessor("GenuineIntel", Family(6), MMX);
    // A first probe of 0 overrules the others, although the probes and registers after it describe
    // a class 2 processor.
    fake.probes = {0, 1, 1, 0};
    SetHostCpuFakeForTest(fake);
    // 7 is not a class, so reading 0 afterwards shows that the global was written.
    ProcessorClass = 7;
    ProcessorInfo info;
    EXPECT_EQ(IdentifyProcessor(info), 0u);
    EXPECT_EQ(ProcessorClass, 0u);
    EXPECT_STREQ(info.vendor, "");
    EXPECT_EQ(info.cpuidPresent, 0);
    EXPECT_EQ(info.family, 0);
}

TEST_F(Processor, VendorBufferIsShared)
{
    SetHostCpuFakeForTest(CpuidProcessor("GenuineIntel", Family(6), MMX));
    ProcessorInfo first;
    (void)IdentifyProcessor(first);
    SetHostCpuFakeForTest(CpuidProcessor("AuthenticAMD", Family(6), MMX));
    ProcessorInfo second;
    (void)IdentifyProcessor(second);
    // Both records point at the same text, so the second call changed the vendor of the first.
    // Anyone who needs the name for longer must copy it.
    EXPECT_EQ(first.vendor, second.vendor);
    EXPECT_STREQ(first.vendor, "AuthenticAMD");
    EXPECT_EQ(std::strlen(first.vendor), 12u);
}

TEST_F(Processor, ThisMachine)
{
    ProcessorInfo info;
    const uint32_t processorClass = IdentifyProcessor(info);
    EXPECT_EQ(ProcessorClass, processorClass);
    EXPECT_LE(processorClass, 2u);
#if defined(__x86_64__)
    // Every x86-64 processor has CPUID and MMX.
    EXPECT_EQ(info.cpuidPresent, 1);
    EXPECT_EQ(info.mmx, 1);
    EXPECT_EQ(std::strlen(info.vendor), 12u);
    const std::string vendor = info.vendor;
    if (vendor == "GenuineIntel") {
        // MMX is certain on this architecture, so for this vendor the family alone decides between
        // 2 and 1.
        EXPECT_EQ(processorClass, (info.family == 6) ? 2u : 1u);
    } else if (vendor != "CyrixInstead") {
        EXPECT_EQ(processorClass, 0u);
    }
#else
    EXPECT_EQ(processorClass, 0u);
#endif
}

// A clock that stays on its first tick for a few reads, moves on once, and then gives
// readsInside reads before start + 500 (start is the read after the move).
struct ScriptedClock {
    // Reads 0 to 3 give base, reads 4 and 5 give base + 1, and the counted reads begin at number
    // 6.
    uint32_t base = 1000;
    uint32_t readsInside = 0;
    uint32_t reads = 0;
};
ScriptedClock g_clock;

uint32_t ReadScriptedClock()
{
    const uint32_t k = g_clock.reads++;
    if (k < 4)
        return g_clock.base;
    if (k < 6)  // the fresh millisecond, then the start
        return g_clock.base + 1;
    const uint32_t inside = k - 6;
    // Spreads the reads over the interval. The quotient is at most 498, so the last value is base
    // + 499, still short of the end. With readsInside at 0 the branch is skipped, so nothing is
    // divided by zero.
    if (inside < g_clock.readsInside)
        return g_clock.base + 1 + ((inside * 499u) / g_clock.readsInside);
    // base + 501 is the start plus 500, the first value outside the interval.
    return g_clock.base + 501;
}

class SlowProcessor : public Processor {
protected:
    void SetUp() override
    {
        // One test changes this variable, so its old value is saved. hadClock_ keeps unset apart
        // from empty, and the check avoids building a string from null.
        const char* clock = std::getenv("BIRDWOOD_CLOCK");
        hadClock_ = clock != nullptr;
        if (clock)
            savedClock_ = clock;
        SetProcessorClockForTest(ReadScriptedClock);
    }
    void TearDown() override
    {
        SetProcessorClockForTest(nullptr);
        if (hadClock_)
            setenv("BIRDWOOD_CLOCK", savedClock_.c_str(), 1);
        else
            unsetenv("BIRDWOOD_CLOCK");
        // This override hides the base version, so the reset of the fake processor and the class
        // has to be called explicitly.
        Processor::TearDown();
    }

    static int Run(uint32_t base, uint32_t readsInside)
    {
        // The last 0 restarts the read count; without it the script would carry on from the run
        // before.
        g_clock = {base, readsInside, 0};
        return IsSlowProcessor();
    }

private:
    bool hadClock_ = false;
    std::string savedClock_;
};

TEST_F(SlowProcessor, FewerThan37500ReadsIn500MsIsSlow)
{
    // The limit is tested from both sides: 37499 reads are slow and 37500 are not. From 0xFFFFFF00
    // the end, base + 501, wraps round to 0xF5, so the elapsed time must be taken as an unsigned
    // difference.
    struct {
        uint32_t base;
        uint32_t readsInside;
        int slow;
    } cases[] = {
        {1000, 0, 1},
        {1000, 37499, 1},
        {1000, 37500, 0},
        {1000, 200000, 0},
        // Across the 32-bit wrap of the tick count.
        {0xFFFFFF00u, 37499, 1},
        {0xFFFFFF00u, 37500, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.base, c.readsInside), c.slow) << c.base << " " << c.readsInside;
}

TEST_F(SlowProcessor, VirtualClockIsNotSlow)
{
    setenv("BIRDWOOD_CLOCK", "virtual", 1);
    // Null removes the scripted clock set by the fixture, so the virtual clock setting decides and
    // nothing is measured.
    SetProcessorClockForTest(nullptr);
    EXPECT_EQ(IsSlowProcessor(), 0);
    // A test that sets a clock is measured even then.
    SetProcessorClockForTest(ReadScriptedClock);
    // 100 reads are far below the limit, so an answer of 1 shows that the measurement really ran.
    EXPECT_EQ(Run(1000, 100), 1);
}

}  // namespace
