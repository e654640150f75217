#include "host/system/cpu.h"

#include <optional>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {
std::optional<HostCpuFake> g_fake;
}

HostCpuProbes HostProbeCpu()
{
    if (g_fake)
        return g_fake->probes;
    HostCpuProbes probes;
#if defined(__x86_64__)
    // Both flags exist and change on every x86-64 processor, and CPUID is always there;
    // the divide test matters only to processors without CPUID.
    probes.isX86 = 1;
    probes.alignmentFlagToggles = 1;
    probes.idFlagToggles = 1;
#endif
    return probes;
}

HostCpuidRegisters HostCpuid(uint32_t leaf)
{
    HostCpuidRegisters r;
    if (g_fake) {
        if (!g_fake->probes.idFlagToggles)
            return r;
        if (leaf == 0)
            return g_fake->leaf0;
        if (leaf == 1)
            return g_fake->leaf1;
        return r;
    }
#if defined(__x86_64__)
    __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
#else
    (void)leaf;
#endif
    return r;
}

void SetHostCpuFakeForTest(const HostCpuFake& fake)
{
    g_fake = fake;
}

void ResetHostCpuFakeForTest()
{
    g_fake.reset();
}
