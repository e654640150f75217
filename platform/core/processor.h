// What kind of machine the display set-up runs on: the processor class handed to the
// 3D display library (0, 1 or 2 by vendor, family and MMX), and whether the machine is
// too slow to start in 640 by 480 at 16 bits per pixel.
#pragma once

#include <cstdint>

// Filled by IdentifyProcessor; the caller provides it.
struct ProcessorInfo {
    char* vendor = nullptr;    // the shared vendor buffer: 12 characters and a zero
    uint8_t cpuidPresent = 0;  // 1 when the processor has CPUID
    uint8_t stepping = 0;      // CPUID leaf 1, EAX bits 0 to 3
    uint8_t model = 0;         // EAX bits 4 to 7
    uint8_t family = 0;        // EAX bits 8 to 11; 3 or 4 without CPUID, 6 for a Cyrix
    uint8_t type = 0;          // EAX bits 12 and 13
    uint8_t mmx = 0;           // CPUID leaf 1, EDX bit 23
};

// 0 until IdentifyProcessor runs.
extern uint32_t ProcessorClass;

// Fills info from the processor's answers, sets ProcessorClass and returns it: 2 for
// an MMX family 6 "GenuineIntel" or "CyrixInstead", 1 for their other MMX processors,
// 0 for every other processor.
uint32_t IdentifyProcessor(ProcessorInfo& info);

// 1 when fewer than 37,500 reads of the clock fit into 500 ms, else 0; takes a little
// over half a second. On the virtual clock it answers 0 at once (every read advances
// that clock, so the count says nothing), unless a test has set a clock.
int IsSlowProcessor();

// For tests: ProcessorClass back to 0 and the vendor buffer emptied.
void ResetProcessorForTest();

// For tests: IsSlowProcessor counts reads of this function instead of the host clock,
// on the virtual clock too; null goes back to the host clock.
void SetProcessorClockForTest(uint32_t (*readTicks)());
