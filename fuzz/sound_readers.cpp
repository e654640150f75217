// The sample library reader: a library read from a temporary sound folder, loaded into
// buffers of the WAV device, its samples played and mixed, then freed; the speech
// streamer reading the same format; and the movie player, opening a movie from a file
// and playing it as the front end does, its sound streamed to the same device.
#include "fuzz/fuzz_target.h"

#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/sound/sound.h"
#include "host/window/surface.h"
#include "media/commentary/speech_streamer.h"
#include "media/movies/movie_player.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound_switches.h"
#include "media/sound/sound.h"
#include "platform/core/install_paths.h"
#include "platform/core/memory.h"
#include "tests/fixtures/small_movies.h"
#include "tools/sampledata/sound_files.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char DATA_NAME[] = "SFX\\FUZZ.SMP";

// The data file the seeds name: a second of a 16-bit ramp.
std::vector<uint8_t> DataBytes()
{
    std::vector<uint8_t> data(44100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    return data;
}

void StartSound()
{
    static const bool started = [] {
        const std::string root = FuzzScratchFolder();
        (void)WriteFuzzFile(root + "SFX/FUZZ.SMP", DataBytes().data(), 44100);
        setenv(HOST_ENV_SOUND, (root + "fuzz.wav").c_str(), 1);
        SetVirtualClockForTest(1);
        // Without an install key the sound root is the CD root: the scratch folder.
        if (!CdPath) {
            CdPath = static_cast<char*>(MemNew(static_cast<uint32_t>(root.size() + 1)));
            std::memcpy(CdPath, root.c_str(), root.size() + 1);
        }
        return InitSound() == 0 && TheSoundSystem;
    }();
    (void)started;
}

int RunSampleLibrary(const uint8_t* data, size_t size)
{
    StartSound();
    if (!TheSoundSystem || !WriteFuzzFile(FuzzScratchFolder() + "SFX/INPUT.DSL", data, size))
        return 0;
    // Both kinds of buffers: plain pannable ones, and 3D ones.
    (void)Set3DListener((size & 1) ? 1 : 0);
    SampleLibrary* library = LoadSampleLibrary("SFX\\INPUT");
    if (library) {
        for (uint32_t i = 0; i < library->head.count && i < 64; ++i)
            (void)PlaySample(library->head.records[i], 0, static_cast<int>(i & 1), 200,
                             static_cast<int>(i % 255) - 127);
        AdvanceVirtualClockForTest(30);
        HostSoundFramePresented();
        FreeSampleLibrary(library);
    }
    return 0;
}

// The same format as a speech library: opened on the loader, its samples queued and
// streamed for half a second of the virtual clock, then closed.
int RunSpeechLibrary(const uint8_t* data, size_t size)
{
    StartSound();
    if (!TheSoundSystem || !WriteFuzzFile(FuzzScratchFolder() + "SFX/SPEECH.DSL", data, size))
        return 0;
    EnableSpeech(1);
    OpenSpeechLibrary("SFX\\SPEECH");
    for (uint16_t n = 0; n < 3; ++n)
        (void)QueueSpeech(n);
    (void)GetSampleDuration(0);
    HostSleep(500);
    StopSpeechStream(TheSoundSystem->speech);
    CloseSpeechLibrary(TheSoundSystem->speech);
    return 0;
}

std::vector<FuzzInput> SpeechLibrarySeeds()
{
    std::vector<uint8_t> unused;
    std::vector<SampleEntry> speech = {AppendSample(unused, std::vector<uint8_t>(2205, 1), 8, 22050),
                                       AppendSample(unused, std::vector<uint8_t>(30000, 1), 8, 22050),
                                       AppendSample(unused, std::vector<uint8_t>(0), 8, 22050)};
    return {SampleLibraryFileBytes(speech, DATA_NAME), SampleLibraryFileBytes({}, DATA_NAME)};
}

std::vector<FuzzInput> SampleLibrarySeeds()
{
    std::vector<FuzzInput> seeds;
    std::vector<uint8_t> unused;
    std::vector<SampleEntry> mono = {AppendSample(unused, std::vector<uint8_t>(2000, 1), 16, 22050),
                                     AppendSample(unused, std::vector<uint8_t>(0), 16, 22050),
                                     AppendSample(unused, std::vector<uint8_t>(3000, 1), 8, 11025)};
    seeds.push_back(SampleLibraryFileBytes(mono, DATA_NAME));
    SampleEntry stereo = AppendSample(unused, std::vector<uint8_t>(4000, 1), 16, 44100);
    stereo.channels = 2;
    seeds.push_back(SampleLibraryFileBytes({stereo}, DATA_NAME));
    seeds.push_back(SampleLibraryFileBytes({}, DATA_NAME));
    return seeds;
}

// A movie opened by the player from a file, on a device of 8 or 16 bits, with or without
// its sound, and played: drawn stretched each update as the clock moves, turned back,
// sought past its end and, unless looping, run to its end.
int RunMovie(const uint8_t* data, size_t size)
{
    StartSound();
    const std::string path = FuzzScratchFolder() + "MOVIE.AVI";
    if (!WriteFuzzFile(path, data, size))
        return 0;
    struct Screen {
        HostDrawDevice* device = nullptr;
        HostSurface* primary = nullptr;
        HostSurface* back = nullptr;
    };
    static Screen screens[2] = {};
    const int which = static_cast<int>(size & 1);
    Screen& screen = screens[which];
    if (!screen.device) {
        screen.device = HostCreateDrawDevice(64, 48, which ? 16 : 8);
        if (!screen.device || HostCreateScreenSurfaces(screen.device, &screen.primary, &screen.back) != DD_OK)
            return 0;
    }
    MoviePlayer* movie = (size & 2) ? OpenMovieWithSound(path.c_str(), screen.device, 2, 100, 0)
                                    : OpenMovie(path.c_str(), screen.device, 0);
    if (!movie)
        return 0;
    movie->loop = (size & 4) ? 0 : 1;
    SetMoviePosition(movie, 3, 2);
    SetMovieSize(movie, 40, 30);
    SetMoviePalette(movie, screen.primary);
    for (int i = 0; i < 48 && !IsMovieFinished(movie); ++i) {
        AdvanceVirtualClockForTest(70);
        HostSoundFramePresented();
        (void)((i & 1) ? UpdateMovie(movie, screen.back) : UpdateMovieIfNewFrame(movie, screen.back));
        if (i == 16)
            ResumeMovie(movie, -1);
        if (i == 24) {
            ResumeMovie(movie, 1);
            SeekMovie(movie, static_cast<int>(movie->frameCount) + 3);
        }
        if (i == 32)
            RewindMovie(movie);
    }
    CloseMovie(movie);
    return 0;
}

std::vector<FuzzInput> MovieSeeds()
{
    std::vector<FuzzInput> seeds;
    for (AviVideoKind kind : {AviVideoKind::RAW8, AviVideoKind::RLE8, AviVideoKind::RAW16, AviVideoKind::RAW24})
        for (bool sound : {false, true})
            seeds.push_back(SmallMovieBytes(kind, sound));
    for (AviVideoKind kind : {AviVideoKind::RAW8, AviVideoKind::RAW24}) {
        AviMoviePlan plan = SmallMoviePlan(kind, true);
        plan.topDown = true;
        plan.channels = 2;
        plan.bits = 8;
        seeds.push_back(BuildAviFile(plan));
    }
    seeds.push_back(SmallSoundMovieBytes(0.3, 2));
    return seeds;
}

const FuzzTarget TARGETS[] = {
    {"sample_library", RunSampleLibrary, SampleLibrarySeeds, nullptr},
    {"speech_library", RunSpeechLibrary, SpeechLibrarySeeds, nullptr},
    {"movie", RunMovie, MovieSeeds, nullptr},
};

}  // namespace

std::span<const FuzzTarget> SoundReaderTargets()
{
    return TARGETS;
}
