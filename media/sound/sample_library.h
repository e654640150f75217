// The sound sample libraries the 3D display library plays its own sounds from: loaded
// from the sound folder by name, played with a loop flag, volume and pan.
#pragma once

struct SampleLibrary;
struct SampleRecord;
struct SoundBuffer;

// Loads the sound folder's name + ".DSL" with its samples; null when sound is off or the
// file is missing.
[[nodiscard]] SampleLibrary* LoadSampleLibrary(const char* name);

// Releases the samples' buffers and frees the library; nothing for null.
void FreeSampleLibrary(SampleLibrary* library);

// Plays a sample (the second argument is ignored); the playing buffer, or null when
// sound or effects are off. Volume 0..255, pan -127..127.
SoundBuffer* PlaySample(SampleRecord* record, int ignored, int loop, int volume, int pan);

// Sample index of a library; null for a null library or an index it does not hold.
SampleRecord* LibrarySample(SampleLibrary* library, int index);
