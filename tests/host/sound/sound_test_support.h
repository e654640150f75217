// Shared by the sound tests: the null host with one device that mixes to memory, and
// buffers made and filled in one call.
#pragma once

#include "host/sound/sound.h"
#include "tests/host/window/window_test_support.h"

#include <cstring>
#include <vector>

// Takes a sound test from plain numbers to mixed samples. Pcm turns integers into sample bytes,
// Buffer loads them into a host buffer, and once the test has started it playing, Render collects
// interleaved stereo that Side splits by channel. SetUp clears BIRDWOOD_SOUND, which would
// otherwise name a WAV file to write, before it opens the memory device. The base set-up runs
// first and the base teardown last, so the sound state is reset inside the life of the null host.
class MemorySoundTest : public NullHostTest {
protected:
    void SetUp() override
    {
        NullHostTest::SetUp();
        env.Clear("BIRDWOOD_SOUND");
        ResetSoundForTest();
        AddSoundDeviceForTest("Memory", "test");
        ASSERT_EQ(HostOpenSoundDevice(nullptr), DS_OK);
    }
    void TearDown() override
    {
        ResetSoundForTest();
        NullHostTest::TearDown();
    }

    static HostWaveFormat Format(uint16_t channels, uint16_t bits, uint32_t rate)
    {
        HostWaveFormat f;
        f.formatTag = WAVE_FORMAT_PCM;
        f.channels = channels;
        f.bitsPerSample = bits;
        f.samplesPerSec = rate;
        // A block is one sample for each channel, in bytes: 2 channels of 16 bits give 4. The byte
        // rate below is built from it, so at 22050 frames a second it becomes 88200.
        f.blockAlign = static_cast<uint16_t>((channels * bits) / 8);
        f.avgBytesPerSec = rate * f.blockAlign;
        return f;
    }

    // A buffer holding the bytes; null when the device refuses it.
    static HostSoundBuffer* Buffer(const std::vector<uint8_t>& bytes, uint16_t channels = 1, uint16_t bits = 16,
                                   uint32_t rate = HOST_SOUND_RATE,
                                   uint32_t flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY)
    {
        const HostWaveFormat f = Format(channels, bits, rate);
        HostSoundBufferDesc desc;
        desc.flags = flags;
        desc.bufferBytes = static_cast<uint32_t>(bytes.size());
        desc.format = &f;
        HostSoundBuffer* b = nullptr;
        if (HostCreateSoundBuffer(&desc, &b) != DS_OK)
            return nullptr;
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        if (HostLockSoundBuffer(b, 0, desc.bufferBytes, &p1, &n1, &p2, &n2, 0) == DS_OK) {
            // The lock starts at 0 and covers the whole buffer, so it has no wrap to the start and
            // the first part takes all the bytes.
            std::memcpy(p1, bytes.data(), n1);
            (void)HostUnlockSoundBuffer(b, p1, n1, p2, n2);
        }
        return b;
    }

    // 16-bit values as they are, or 8-bit ones (0..255) as bytes.
    static std::vector<uint8_t> Pcm(const std::vector<int>& values, uint16_t bits)
    {
        if (bits == 16)
            return Pcm16(values);
        std::vector<uint8_t> bytes;
        for (int v : values)
            bytes.push_back(static_cast<uint8_t>(v));
        return bytes;
    }

    static std::vector<uint8_t> Pcm16(const std::vector<int>& values)
    {
        std::vector<uint8_t> bytes;
        for (int v : values) {
            // Low byte first, as PCM in a WAV has it: 1000 (0x03E8) becomes E8 03, and -2 becomes
            // FE FF.
            bytes.push_back(static_cast<uint8_t>(v & 0xFF));
            bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        }
        return bytes;
    }

    static std::vector<int16_t> Render(uint32_t frames)
    {
        std::vector<int16_t> out;
        RenderSoundForTest(frames, out);
        return out;
    }

    // One side of rendered stereo.
    static std::vector<int> Side(const std::vector<int16_t>& stereo, int side)
    {
        std::vector<int> out;
        // Frames are interleaved, left then right, so side 0 takes the even places and side 1 the
        // odd ones: {1, 2, 3, 4} with side 1 gives {2, 4}.
        for (size_t i = static_cast<size_t>(side); i < stereo.size(); i += 2)
            out.push_back(stereo[i]);
        return out;
    }
};
