// The processor's answers to the identification probes: which of the flag tests of the
// older x86 processors succeed, and what CPUID leaves 0 and 1 return. Tests replace the
// answers with a fake (SetHostCpuFakeForTest), "no CPUID" included.
#pragma once

#include <cstdint>

// The four registers of one CPUID answer.
struct HostCpuidRegisters {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

// How the processor answers the probes that come before CPUID. Every x86-64 processor
// passes the two flag tests; on a processor of another kind none of the probes exist.
struct HostCpuProbes {
    int isX86 = 0;
    int alignmentFlagToggles = 0;  // EFLAGS bit 18 can change: not a 386
    int idFlagToggles = 0;         // EFLAGS bit 21 can change: CPUID exists
    int divideLeavesFlags = 0;     // an 8-bit divide leaves the arithmetic flags: a Cyrix
};

HostCpuProbes HostProbeCpu();

// Runs CPUID with leaf in EAX (and 0 in ECX). All zero when the processor has no CPUID.
HostCpuidRegisters HostCpuid(uint32_t leaf);

// What the fake answers: the probes, and CPUID leaves 0 and 1 (other leaves are zero).
struct HostCpuFake {
    HostCpuProbes probes;
    HostCpuidRegisters leaf0;
    HostCpuidRegisters leaf1;
};

// For tests: answer from the fake until ResetHostCpuFakeForTest.
void SetHostCpuFakeForTest(const HostCpuFake& fake);
void ResetHostCpuFakeForTest();
