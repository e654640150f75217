/*
 * Writes small sound libraries to disk, loads them and checks the buffers, flags and error boxes
 * that result. A library is a .DSL file of records plus the name of the .SMP file holding the
 * sample bytes. The tests separate damage that refuses the whole library from a record that merely
 * stays silent, and then cover playing with switches off, lost buffers and no sound system. A
 * library that loads is handed back through FreeSampleLibrary.
 */
#include "tests/media/sound/sound_fixture.h"

#include "media/sound/sound_switches.h"

#include <cstring>

namespace {

class SampleLibraries : public SoundFixture {
protected:
    // Sound must be running before anything loads, and 3D is settled before loading because each
    // buffer's flags depend on it.
    void SetUp() override
    {
        SoundFixture::SetUp();
        ASSERT_EQ(InitSound(), 0);
        (void)Set3DListener(0);
    }
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    // Lowest byte first. The top byte is widened to unsigned before its shift, since as an int it
    // could run into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The reverse of U32: 10 is written as 0A 00 00 00.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST_F(SampleLibraries, BuffersHoldTheirSamplesAndEmptySlotsNone)
{
    // The middle sample has no bytes. It gets no buffer but keeps its slot, so the third sample is
    // still index 2.
    WritePatternLibrary("SFX\\PAT", {8, 0, 4});
    SampleLibrary* lib = LoadSampleLibrary("SFX\\PAT");
    ASSERT_NE(lib, nullptr);
    ASSERT_EQ(lib->head.count, 3u);
    EXPECT_EQ(lib->head.records[0], LibrarySample(lib, 0));
    // The pattern fills each sample with its index plus one, which shows that every buffer got its
    // own bytes.
    EXPECT_EQ(BufferBytes(lib->table[0].buffer, 8), std::vector<uint8_t>(8, 1));
    EXPECT_EQ(lib->table[1].buffer, nullptr);
    EXPECT_EQ(PlaySample(&lib->table[1], 0, 0, 255, 0), nullptr);
    EXPECT_EQ(BufferBytes(lib->table[2].buffer, 4), std::vector<uint8_t>(4, 3));
    EXPECT_EQ(lib->table[0].buffer3D, nullptr);
    EXPECT_EQ(lib->table[0].desc.flags, 0xE0u);
    EXPECT_EQ(Volume(lib->table[0].buffer), 0);
    // Index 3 equals the count, the first one out of range.
    EXPECT_EQ(LibrarySample(lib, 3), nullptr);
    FreeSampleLibrary(lib);
}

TEST_F(SampleLibraries, WithThreeDEveryBufferGetsThreeDFlags)
{
    WritePatternLibrary("SFX\\PAT", {8, 4});
    ASSERT_EQ(Set3DListener(1), 0);
    SampleLibrary* lib = LoadSampleLibrary("SFX\\PAT");
    ASSERT_NE(lib, nullptr);
    for (int i = 0; i < 2; ++i) {
        // Against 0xE0 without 3D, this gives up DirectSound's pan control (0x40) for 3D control
        // (0x10).
        EXPECT_EQ(lib->table[i].desc.flags, 0xB0u);
        EXPECT_EQ(lib->table[i].buffer3D, lib->table[i].buffer);
    }
    FreeSampleLibrary(lib);
    // One failed 3D query loses the whole library.
    SetHostSoundFaultForTest(HostSoundFault::BUFFER_3D, 1);
    EXPECT_EQ(LoadSampleLibrary("SFX\\PAT"), nullptr);
}

TEST_F(SampleLibraries, DamagedLibrariesAreRefusedWithOneBoxEach)
{
    const std::vector<SampleEntry> entries = WritePatternLibrary("SFX\\GOOD", {8, 4});
    const std::vector<uint8_t> good = SampleLibraryFileBytes(entries, "SFX\\PAT.SMP");
    // The patched rows change a copy of the good file. After the 12-byte header come records of 54
    // bytes, so 12 + 54 + 4 lies four bytes into the second record. In the last row, 0xFFFFFFF8
    // plus the first sample's 8 bytes is exactly 4 GiB, which a 32-bit sum would turn into 0 and
    // let through.
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* what;
    } cases[] = {
        {"short", {1, 0, 0}, "shorter than its 12-byte header"},
        {"too many records", [&] { auto b = good; Put32(b, 0, 1000000); return b; }(), "records pass the end"},
        {"no NUL", std::vector<uint8_t>(good.begin(), good.end() - 1), "has no end"},
        {"empty name", SampleLibraryFileBytes(entries, ""), "is empty"},
        {"long name", SampleLibraryFileBytes(entries, std::string(256, 'a')), "longer than 255"},
        {"absolute", SampleLibraryFileBytes(entries, "\\etc\\passwd"), "absolute"},
        {"drive", SampleLibraryFileBytes(entries, "C:PAT.SMP"), "absolute"},
        {"dot dot", SampleLibraryFileBytes(entries, "SFX\\..\\..\\PAT.SMP"), "leaves its folder"},
        {"missing data", SampleLibraryFileBytes(entries, "SFX\\NONE.SMP"), "cannot be opened"},
        {"past the data", [&] { auto b = good; Put32(b, 12 + 54 + 4, 10); return b; }(), "past the end of its data"},
        {"past 4 GiB", [&] { auto b = good; Put32(b, 12 + 4, 0xFFFFFFF8u); return b; }(), "past the end of its data"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each row gets a file name of its own, because a damaged library is reported only once
        // per file.
        const std::string name = "SFX\\BAD" + std::to_string(n++);
        WriteRaw(name + ".DSL", c.bytes);
        const size_t before = install.Messages().size();
        EXPECT_EQ(LoadSampleLibrary(name.c_str()), nullptr) << c.name;
        // The second load fails as well but must not add another box.
        EXPECT_EQ(LoadSampleLibrary(name.c_str()), nullptr) << c.name;
        const auto boxes = install.Messages();
        ASSERT_EQ(boxes.size(), before + 1) << c.name;
        EXPECT_EQ(boxes.back().caption, "DSound Error");
        const std::string prefix = "Damaged Sound Library '" + install.hdRoot + name + ".DSL': ";
        // Found at position 0, so the text begins with the prefix; the reason may follow anywhere
        // after it.
        EXPECT_EQ(boxes.back().text.rfind(prefix, 0), 0u) << boxes.back().text;
        EXPECT_NE(boxes.back().text.find(c.what), std::string::npos) << c.name << ": " << boxes.back().text;
    }
    // A missing library is no fault.
    const size_t before = install.Messages().size();
    EXPECT_EQ(LoadSampleLibrary("SFX\\NOTHERE"), nullptr);
    EXPECT_EQ(install.Messages().size(), before);
    // The good bytes still count two records, so the patches touched only their copies.
    EXPECT_EQ(U32(good, 0), 2u);
}

TEST_F(SampleLibraries, ARecordTheDeviceRefusesIsASilentSample)
{
    std::vector<SampleEntry> entries = WritePatternLibrary("SFX\\PAT", {8, 4});
    // Only the first record is altered. The library still loads and the second sample keeps its
    // buffer.
    entries[0].descSize = 36;
    WriteRaw("SFX\\ODD.DSL", SampleLibraryFileBytes(entries, "SFX\\PAT.SMP"));
    SampleLibrary* lib = LoadSampleLibrary("SFX\\ODD");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->table[0].buffer, nullptr);
    EXPECT_NE(lib->table[1].buffer, nullptr);
    FreeSampleLibrary(lib);
}

TEST_F(SampleLibraries, PlaySampleNeedsSoundAndEffects)
{
    WritePatternLibrary("SFX\\PAT", {8});
    SampleLibrary* lib = LoadSampleLibrary("SFX\\PAT");
    ASSERT_NE(lib, nullptr);
    // Both switches must be on; either one alone gives a null buffer and nothing playing.
    struct {
        int sound, effects;
        bool plays;
    } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
    for (auto c : cases) {
        EnableSound(c.sound);
        EnableEffects(c.effects);
        HostSoundBuffer* b = PlaySample(&lib->table[0], 0, 1, 127, -127);
        EXPECT_EQ(b != nullptr, c.plays) << c.sound << c.effects;
        EXPECT_EQ(Playing(lib->table[0].buffer), c.plays ? 1 : 0);
        if (b) {
            // Volume 127 of 255 comes out as -500, five decibels down, and pan -127 as -10000,
            // fully left.
            EXPECT_EQ(Volume(b), -500);
            int32_t pan = 0;
            ASSERT_EQ(HostGetSoundPan(b, &pan), DS_OK);
            EXPECT_EQ(pan, -10000);
        }
        // Stopped so that the next row's playing state is its own.
        StopSample(lib->table[0].buffer);
    }
    FreeSampleLibrary(lib);
}

TEST_F(SampleLibraries, LostBuffersAreRetriedAFewTimesOnly)
{
    WritePatternLibrary("SFX\\PAT", {8});
    SampleLibrary* lib = LoadSampleLibrary("SFX\\PAT");
    ASSERT_NE(lib, nullptr);
    SetSoundBuffersLostForTest(1, 1, 1);
    const uint32_t before = SoundRestoreCallsForTest();
    EXPECT_NE(PlaySample(&lib->table[0], 0, 0, 255, 0), nullptr);
    // A restore comes between two tries and not after the last, hence one fewer than the tries.
    // The buffer is still returned although it never started.
    EXPECT_EQ(SoundRestoreCallsForTest() - before, static_cast<uint32_t>(SOUND_CALL_TRIES - 1));
    EXPECT_EQ(Playing(lib->table[0].buffer), 0);
    SetBufferVolumePan(lib->table[0].buffer, 255, 0);  // returns too
    // A restore that works lets the repeated call through; the bytes were kept.
    SetSoundBuffersLostForTest(1, 1, 0);
    EXPECT_NE(PlaySample(&lib->table[0], 0, 0, 255, 0), nullptr);
    EXPECT_EQ(Playing(lib->table[0].buffer), 1);
    EXPECT_EQ(BufferBytes(lib->table[0].buffer, 8), std::vector<uint8_t>(8, 1));
    FreeSampleLibrary(lib);
}

TEST_F(SampleLibraries, NothingLoadsWithoutASoundSystem)
{
    // The file is there, so the failed load below comes from the shut-down sound system and not
    // from a missing library.
    WritePatternLibrary("SFX\\PAT", {8});
    ShutdownSound();
    EXPECT_EQ(LoadSampleLibrary("SFX\\PAT"), nullptr);
    // Null is accepted both as a sample to play and as a library to free.
    EXPECT_EQ(PlaySample(nullptr, 0, 0, 255, 0), nullptr);
    FreeSampleLibrary(nullptr);
}
