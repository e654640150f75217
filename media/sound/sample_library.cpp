#include "media/sound/sample_library.h"

// Standing in until the sound libraries are built: no library is ever loaded.
SampleLibrary* LoadSampleLibrary(const char*)
{
    return nullptr;
}

// Standing in: there is never a library to free.
void FreeSampleLibrary(SampleLibrary*)
{
}

// Standing in: nothing plays.
SoundBuffer* PlaySample(SampleRecord*, int, int, int, int)
{
    return nullptr;
}

// Standing in: there is never a library to hold a sample.
SampleRecord* LibrarySample(SampleLibrary*, int)
{
    return nullptr;
}
