// The sound tests' install: an install key whose sound root is a temporary folder, the
// null host with devices that mix to memory, and libraries written by the sample-data
// tool's writer.
#pragma once

#include "host/system/backend.h"
#include "host/sound/sound.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/sound_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// Leaves a test with the device Memory registered but not opened; nothing here calls InitSound.
// TheAppWindow points into the fixture object, so it is cleared again before that object goes
// away.
class SoundFixture : public ::testing::Test {
protected:
    TestInstall install{"sound"};
    AppWindow record{};

    void SetUp() override
    {
        SetHostBackendForTest(HostBackend::NULL_HOST);
        // A setting in the developer's environment must not reach the tests.
        unsetenv("BIRDWOOD_SOUND");
        ResetSoundForTest();
        ResetSampleLibraryReportsForTest();
        TheAppWindow = &record;
        // The key has to be written before ReadInstallPaths looks for it.
        install.WriteInstallKey();
        ASSERT_EQ(ReadInstallPaths(), 0);
        AddSoundDeviceForTest("Memory", "test");
    }
    void TearDown() override
    {
        // Goes from the users to what they use: the manager and the menu library hold buffers of
        // the device that ShutdownSound closes.
        DestroySoundManager();
        FreeMenuSounds();
        ShutdownSound();
        ResetSoundForTest();
        CloseInstallKey();
        TheAppWindow = nullptr;
    }

    // A library under the sound root whose sample i holds bytes of value i + 1 (empty
    // where sizes[i] is 0), with its data file.
    std::vector<SampleEntry> WritePatternLibrary(const std::string& name, const std::vector<uint32_t>& sizes,
                                                 const std::string& dataName = "SFX\\PAT.SMP")
    {
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        // For sizes {4, 0, 2} sample 0 is four bytes of 1, sample 1 is empty and sample 2 is two
        // bytes of 3, so a test can tell by value which sample it reads.
        for (size_t i = 0; i < sizes.size(); ++i) {
            SampleEntry e = AppendSample(data, std::vector<uint8_t>(sizes[i], static_cast<uint8_t>(i + 1)), 16, 22050);
            entries.push_back(e);
        }
        // The library keeps the data file's name with its backslashes; just the path on disk gets
        // forward slashes.
        WriteRaw(name + ".DSL", SampleLibraryFileBytes(entries, dataName));
        std::string disk = dataName;
        for (char& c : disk)
            if (c == '\\')
                c = '/';
        WriteRaw(disk, data);
        return entries;
    }
    void WriteRaw(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        std::string disk = relative;
        for (char& c : disk)
            if (c == '\\')
                c = '/';
        std::string error;
        // A failed write fails the test but leaves only this function, so the caller runs on. The
        // root and the name are joined without a separator.
        ASSERT_TRUE(WriteBytes(install.hdRoot + disk, bytes, &error)) << error;
    }
    // The bytes a buffer holds.
    static std::vector<uint8_t> BufferBytes(HostSoundBuffer* b, uint32_t size)
    {
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        // A lock from offset 0 that is no longer than the buffer does not wrap, so the first piece
        // holds all the bytes. A failed lock gives an empty vector.
        if (HostLockSoundBuffer(b, 0, size, &p1, &n1, &p2, &n2, 0) != DS_OK)
            return {};
        std::vector<uint8_t> out(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1);
        (void)HostUnlockSoundBuffer(b, p1, n1, p2, n2);
        return out;
    }
    static int32_t Volume(HostSoundBuffer* b)
    {
        // 1 stands for failure, because real attenuations run from -10000 to 0.
        int32_t v = 1;
        return HostGetSoundVolume(b, &v) == DS_OK ? v : 1;
    }
    static int Playing(HostSoundBuffer* b)
    {
        uint32_t status = 0;
        return (b && HostGetSoundStatus(b, &status) == DS_OK && (status & DSBSTATUS_PLAYING)) ? 1 : 0;
    }
};
