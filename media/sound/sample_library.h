// Sample libraries: a ".DSL" file naming a data file of raw PCM and describing each sample
// in a 54-byte record; loaded, every sample gets its own device buffer. The file stays in
// memory as one block beside the table of records the program uses.
//
// Libraries are read checked: a damaged one is refused with one box per library a run
// ("Damaged Sound Library '<path>': <what>") and the game goes on without it.
#pragma once

#include "host/sound/sound.h"
#include "scene/core/library_interface.h"

#include <cstdint>
#include <string>

inline constexpr uint32_t SAMPLE_LIBRARY_HEADER_BYTES = 12;
// The most a library's buffers may take together (a library asking for more is damaged).
inline constexpr uint64_t SAMPLE_LIBRARY_MAX_BUFFER_BYTES = 64u << 20;
inline constexpr uint32_t SAMPLE_RECORD_BYTES = 54;
inline constexpr uint32_t SAMPLE_DATA_NAME_MAX = 255;
inline constexpr uint32_t SAMPLE_DATA_PATH_BYTES = 520;  // a root and a name of 255 each
inline constexpr uint32_t SAMPLE_3D_FLAGS = DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY;

struct SampleRecord {
    const char* dataFile;       // the library's data file name
    uint32_t offset;            // of the sample's PCM in the data file
    HostSoundBufferDesc desc;   // bufferBytes 0: an empty slot; format points at the record's own
    HostWaveFormat format;
    HostSoundBuffer* buffer;    // null: empty, or refused by the device
    HostSoundBuffer* buffer3D;  // the same buffer's 3D side while 3D sound is in use
};

struct SampleLibrary {
    SampleLibraryHead head;     // first: the display library reads only this
    uint8_t* block;             // the file
    uint32_t blockSize;
    SampleRecord* table;        // head.count records
    SampleRecord** pointers;    // what head.records points at
    const char* dataFile;       // in the block
    char dataPath[SAMPLE_DATA_PATH_BYTES];  // root + data file name
};

// Reads root + name + ".DSL" with every check and no buffers. Null with *missing set for
// a file that does not exist; null with the reason in *error for a damaged one.
[[nodiscard]] SampleLibrary* ReadSampleLibraryFile(const char* root, const char* name, int* missing,
                                                   std::string* error);
// Frees a library read without buffers (or after its buffers are released).
void FreeSampleLibraryFile(SampleLibrary* library);

// Loads the sound folder's name + ".DSL" with its samples; null without a sound system,
// for a missing file or a damaged one (after its box).
[[nodiscard]] SampleLibrary* LoadSampleLibrary(const char* name);

// Releases the samples' buffers and frees the library; nothing for null.
void FreeSampleLibrary(SampleLibrary* library);

// Plays a sample (the second argument is ignored); the playing buffer, or null without
// the record's buffer or while sound or effects are off. Volume 0..255, pan -127..127.
HostSoundBuffer* PlaySample(SampleRecord* record, int ignored, int loop, int volume, int pan);
// Stop; null: nothing.
void StopSample(HostSoundBuffer* buffer);

// Sample index of a library; null for a null library or an index it does not hold.
SampleRecord* LibrarySample(SampleLibrary* library, int index);

// For tests: forget which libraries were reported damaged this run.
void ResetSampleLibraryReportsForTest();
// For tests: how many times a library file was read (ReadSampleLibraryFile called).
int SampleLibraryFilesReadForTest();
