/*
 * Turns a library file and the PCM file it names into a table of records with device buffers, and
 * plays them. LoadSampleLibrary has ReadSampleLibraryFile check the header, the name and each
 * sample's range, then bounds the total and creates and fills a buffer for each record that is not
 * empty. Records point at the name in the file block and at their own formats, so these live
 * exactly as long as the library. Once buffers exist, they must be released before the table
 * holding their pointers is freed, which is the order FreeSampleLibrary keeps.
 */
#include "media/sound/sample_library.h"

#include "host/system/files.h"
#include "host/window/message_box.h"
#include "media/sound/sound.h"
#include "platform/core/install_paths.h"
#include "platform/core/memory.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>

// Standard layout puts the first member at the library's own address, so a pointer to the library
// also serves as a pointer to its head.
static_assert(std::is_standard_layout_v<SampleLibrary>, "the display library reads the head through the library");

namespace {

// Full paths whose damage has already been shown; Report looks here to show each one once.
std::set<std::string> g_reported;

// Reads byte by byte because fields need not be aligned: the second record starts at 12 + 54 = 66,
// which is not a multiple of four.
uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A relative name inside the data root: not empty, no root, no drive, no ".." part.
const char* NameFault(const char* name, size_t length)
{
    if (length == 0)
        return "the data file name is empty";
    if (length > SAMPLE_DATA_NAME_MAX)
        return "the data file name is longer than 255 characters";
    // strchr needs a terminated name, so the caller finds the NUL first. The colon test catches a
    // drive even without a slash after it.
    if (name[0] == '\\' || name[0] == '/' || std::strchr(name, ':'))
        return "the data file name is absolute";
    size_t start = 0;
    // Runs one step past the last character so that the final part is tested too: "a\.." is
    // refused. Only a part of exactly two dots counts, so "a..b" passes.
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || name[i] == '\\' || name[i] == '/') {
            if (i - start == 2 && name[start] == '.' && name[start + 1] == '.')
                return "the data file name leaves its folder";
            start = i + 1;
        }
    }
    return nullptr;
}

void Report(const char* path, const std::string& what)
{
    if (!g_reported.insert(path).second)
        return;
    const std::string text = std::string("Damaged Sound Library '") + path + "': " + what;
    HostMessageBox("DSound Error", text.c_str());
}

// The reason is a string of its own, so text built from the data file name outlives the block
// freed here.
SampleLibrary* Refuse(SampleLibrary* library, std::string* error, const std::string& what)
{
    FreeSampleLibraryFile(library);
    if (error)
        *error = what;
    return nullptr;
}

// Fills the locked buffer from the data file; 0 after a short read.
int FillBuffer(const SampleLibrary* library, SampleRecord* r)
{
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    HostSoundBuffer* b = r->buffer;
    const HostResult locked = CallRetryingLost(b, [&] {
        return HostLockSoundBuffer(b, 0, r->desc.bufferBytes, &part1, &bytes1, &part2, &bytes2, 0);
    });
    // A buffer that cannot be locked does not mean a damaged file: 1 lets the library load on,
    // with this sample not filled.
    if (locked != DS_OK)
        return 1;
    // Stays 0 if the data file can no longer be opened, which the caller then treats as a short
    // read. The buffer is unlocked on either path.
    int whole = 0;
    if (FILE* file = HostOpenFile(library->dataPath, "rb")) {
        whole = std::fseek(file, static_cast<long>(r->offset), SEEK_SET) == 0 &&
                std::fread(part1, 1, bytes1, file) == bytes1;
        std::fclose(file);
    }
    (void)HostUnlockSoundBuffer(b, part1, bytes1, part2, bytes2);
    return whole;
}

// Needs the table and the count, so it runs before FreeSampleLibraryFile. buffer3D is the same
// pointer as buffer, so one release covers both.
void ReleaseBuffers(SampleLibrary* library)
{
    for (uint32_t i = 0; i < library->head.count; ++i) {
        SampleRecord& r = library->table[i];
        HostReleaseSoundBuffer(r.buffer);
        r.buffer = nullptr;
        r.buffer3D = nullptr;
    }
}

// The library files read so far, for tests that a kept library is not read again. The
// speech loader reads from its own thread.
std::atomic<int> g_filesRead{0};

}  // namespace

// Each check protects the next step: the size before the count is read, the count before the name
// is located, the name before its file is opened, and that file's size before samples are
// accepted. A missing file leaves *error untouched.
SampleLibrary* ReadSampleLibraryFile(const char* root, const char* name, int* missing, std::string* error)
{
    // Counted before the existence test, so a missing file counts as well.
    g_filesRead.fetch_add(1, std::memory_order_relaxed);
    if (missing)
        *missing = 0;
    char path[PATH_BUFFER_SIZE];
    std::snprintf(path, sizeof path, "%s%s.DSL", root ? root : "", name ? name : "");
    if (!HostFileExists(path)) {
        if (missing)
            *missing = 1;
        return nullptr;
    }
    // Zeroed, so Refuse can free it at any stage: delete[] on a table not yet made does nothing.
    auto* library = new SampleLibrary{};
    library->block = static_cast<uint8_t*>(LoadFile(path, &library->blockSize));
    if (!library->block)
        return Refuse(library, error, "the file cannot be read whole, or is empty");
    const uint64_t size = library->blockSize;
    if (size < SAMPLE_LIBRARY_HEADER_BYTES)
        return Refuse(library, error, "shorter than its 12-byte header");
    const uint32_t count = U32(library->block);
    // Computed in 64 bits because a huge count would wrap in 32: 79536432 records need 4294967328
    // bytes, which would shrink to 32 and pass the size check. For 10 records the name starts at
    // 12 + 540 = 552.
    const uint64_t nameAt = SAMPLE_LIBRARY_HEADER_BYTES + (static_cast<uint64_t>(SAMPLE_RECORD_BYTES) * count);
    if (nameAt > size)
        return Refuse(library, error, "its " + std::to_string(count) + " records pass the end of the file");
    const char* dataName = reinterpret_cast<const char*>(library->block + nameAt);
    const size_t room = static_cast<size_t>(size - nameAt);
    // Searches only what is left of the block. With records ending exactly at the end of the file
    // the room is 0, nothing is found and the library is refused.
    const void* nul = std::memchr(dataName, 0, room);
    if (!nul)
        return Refuse(library, error, "the data file name has no end");
    const size_t nameLength = static_cast<size_t>(static_cast<const char*>(nul) - dataName);
    if (const char* fault = NameFault(dataName, nameLength))
        return Refuse(library, error, fault);
    library->dataFile = dataName;
    std::snprintf(library->dataPath, sizeof library->dataPath, "%s%s", root ? root : "", dataName);

    FILE* data = HostOpenFile(library->dataPath, "rb");
    if (!data)
        return Refuse(library, error, std::string("its data file '") + dataName + "' cannot be opened");
    // Stays -1 unless both the seek and the tell succeed, so one test below covers both failures.
    long dataSize = -1;
    if (std::fseek(data, 0, SEEK_END) == 0)
        dataSize = std::ftell(data);
    std::fclose(data);
    if (dataSize < 0)
        return Refuse(library, error, std::string("its data file '") + dataName + "' cannot be read");

    // Zeroed, so each buffer pointer is null until a buffer is made. A count of 0 is accepted and
    // still gets one unused element.
    library->table = new SampleRecord[count > 0 ? count : 1]{};
    library->pointers = new SampleRecord*[count > 0 ? count : 1]{};
    library->head.count = count;
    library->head.records = library->pointers;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* p = library->block + SAMPLE_LIBRARY_HEADER_BYTES + (static_cast<uint64_t>(SAMPLE_RECORD_BYTES) * i);
        SampleRecord& r = library->table[i];
        r.dataFile = library->dataFile;
        // Fields sit at fixed offsets in the 54 bytes; bytes 0 to 3, 24 to 27 and 46 to 53 are not
        // read.
        r.offset = U32(p + 4);
        r.desc.size = U32(p + 8);
        r.desc.flags = U32(p + 12);
        r.desc.bufferBytes = U32(p + 16);
        r.desc.reserved = U32(p + 20);
        r.format.formatTag = U16(p + 28);
        r.format.channels = U16(p + 30);
        r.format.samplesPerSec = U32(p + 32);
        r.format.avgBytesPerSec = U32(p + 36);
        r.format.blockAlign = U16(p + 40);
        r.format.bitsPerSample = U16(p + 42);
        r.format.extraSize = U16(p + 44);
        // Points into this same record, so the table must not be moved or its records copied
        // elsewhere without setting it again.
        r.desc.format = &r.format;
        library->pointers[i] = &r;
        // Added in 64 bits so that offset plus length cannot wrap. Ending exactly at the end is
        // allowed: offset 1000 with 200 bytes fits a file of 1200.
        if (static_cast<uint64_t>(r.offset) + r.desc.bufferBytes > static_cast<uint64_t>(dataSize))
            return Refuse(library, error, "sample " + std::to_string(i) + " lies past the end of its data file");
    }
    return library;
}

void FreeSampleLibraryFile(SampleLibrary* library)
{
    if (!library)
        return;
    FreeFileData(library->block);
    delete[] library->table;
    delete[] library->pointers;
    delete library;
}

SampleLibrary* LoadSampleLibrary(const char* name)
{
    SoundSystem* s = TheSoundSystem;
    if (!s)
        return nullptr;
    const char* root = GetDataRoot(DATA_SFX);
    int missing = 0;
    std::string error;
    SampleLibrary* library = ReadSampleLibraryFile(root, name, &missing, &error);
    char path[PATH_BUFFER_SIZE];
    std::snprintf(path, sizeof path, "%s%s.DSL", root ? root : "", name ? name : "");
    if (!library) {
        // A missing library is quiet; only a damaged one gets a box.
        if (!missing)
            Report(path, error);
        return nullptr;
    }
    // Records are checked one by one against the data file, so many of them can name the
    // same region: the buffers they ask for together are bounded before any is made.
    uint64_t wanted = 0;
    for (uint32_t i = 0; i < library->head.count; ++i)
        wanted += library->table[i].desc.bufferBytes;
    // Two samples naming the same 40 MB region each pass the range check, but together ask for 80
    // MB and stop here.
    if (wanted > SAMPLE_LIBRARY_MAX_BUFFER_BYTES) {
        FreeSampleLibraryFile(library);
        Report(path, "its samples ask for " + std::to_string(wanted) + " bytes of buffers, more than " +
                         std::to_string(SAMPLE_LIBRARY_MAX_BUFFER_BYTES));
        return nullptr;
    }
    const bool use3D = (s->flags.load() & SOUND_FLAG_3D) != 0;
    int failed = 0;
    for (uint32_t i = 0; i < library->head.count && !failed; ++i) {
        SampleRecord& r = library->table[i];
        // Replaces the flags from the file, and must come before the buffer is created from them.
        if (use3D)
            r.desc.flags = SAMPLE_3D_FLAGS;
        if (r.desc.bufferBytes == 0)
            continue;
        // A refusal by the device costs only this sample: its record stays without a buffer and
        // PlaySample returns null for it.
        if (HostCreateSoundBuffer(&r.desc, &r.buffer) != DS_OK) {
            r.buffer = nullptr;
            continue;
        }
        if (!FillBuffer(library, &r)) {
            ReleaseBuffers(library);
            FreeSampleLibraryFile(library);
            Report(path, "a short read of sample " + std::to_string(i) + " in its data file");
            return nullptr;
        }
        if (use3D) {
            // One buffer without a 3D side gives up the whole library, without a box since the
            // file is not at fault.
            if (HostQuery3DBuffer(r.buffer) == DS_OK)
                r.buffer3D = r.buffer;
            else
                failed = 1;
        } else {
            // Starts at full volume and centred: 255 gives an attenuation of 0.
            SetBufferVolumePan(r.buffer, 255, 0);
        }
    }
    if (failed) {
        FreeSampleLibrary(library);
        return nullptr;
    }
    return library;
}

void FreeSampleLibrary(SampleLibrary* library)
{
    if (!library)
        return;
    ReleaseBuffers(library);
    FreeSampleLibraryFile(library);
}

// The buffer belongs to the record and is reused by each play, so the caller must not release it,
// nor use it after the library is freed.
HostSoundBuffer* PlaySample(SampleRecord* record, int, int loop, int volume, int pan)
{
    SoundSystem* s = TheSoundSystem;
    if (!s || !record || !record->buffer)
        return nullptr;
    // Both switches must be on; either one off keeps the sample silent.
    const uint32_t needed = SOUND_FLAG_SOUND | SOUND_FLAG_EFFECTS;
    if ((s->flags.load() & needed) != needed)
        return nullptr;
    HostSoundBuffer* b = record->buffer;
    // Buffers with a 3D side were created without pan control, their place coming from the 3D
    // position, so pan is set only on plain ones.
    if (!record->buffer3D)
        (void)HostSetSoundPan(b, SoundPan(pan));
    (void)HostSetSoundVolume(b, SoundAttenuation(volume));
    (void)CallRetryingLost(b, [&] { return HostPlaySoundBuffer(b, loop ? DSBPLAY_LOOPING : 0); });
    return b;
}

void StopSample(HostSoundBuffer* buffer)
{
    if (buffer)
        (void)HostStopSoundBuffer(buffer);
}

// A record whose slot is empty is still returned; PlaySample does the test for a buffer.
SampleRecord* LibrarySample(SampleLibrary* library, int index)
{
    if (!library || index < 0 || static_cast<uint32_t>(index) >= library->head.count)
        return nullptr;
    return library->pointers[index];
}

void ResetSampleLibraryReportsForTest()
{
    g_reported.clear();
}

int SampleLibraryFilesReadForTest()
{
    return g_filesRead.load(std::memory_order_relaxed);
}
