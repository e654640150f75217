// Targets of the host's readers: the registry file, the input script and AVI movies.
#include "fuzz/fuzz_target.h"

#include "host/video/avi_file.h"
#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/window/surface.h"
#include "host/video/video_decoders.h"
#include "host/window/input_script.h"
#include "host/system/registry.h"
#include "host/window/window.h"
#include "platform/core/install_paths.h"
#include "tests/fixtures/small_movies.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Points BIRDWOOD_REGISTRY at the scratch registry for the life of the record.
struct ScratchRegistry {
    // The path is built before the constructor body runs, so the body can already hand it to
    // setenv.
    std::string file = FuzzScratchFolder() + "registry";
    std::string old;
    // Tells a variable that was unset from one set to an empty string: both leave `old` empty, but
    // only the second must be set again at the end.
    bool hadOld = false;
    ScratchRegistry()
    {
        // The value is copied into a string because the pointer from getenv may no longer hold
        // after the setenv below.
        if (const char* value = std::getenv(HOST_ENV_REGISTRY)) {
            old = value;
            hadOld = true;
        }
        setenv(HOST_ENV_REGISTRY, file.c_str(), 1);
    }
    // Runs on every way out of a function holding one of these, early returns included, so the
    // variable never stays pointed at the scratch file.
    ~ScratchRegistry()
    {
        if (hadOld)
            setenv(HOST_ENV_REGISTRY, old.c_str(), 1);
        else
            unsetenv(HOST_ENV_REGISTRY);
    }
};

// Reads the install key's values as the game's start-up does, then writes one, which
// re-reads the file and keeps every other value.
int RunRegistry(const uint8_t* data, size_t size)
{
    ScratchRegistry registry;
    // A lock file left by an earlier record would make this one depend on it. There is usually
    // none, so the result of the removal is ignored.
    std::remove((registry.file + ".lock").c_str());
    if (!WriteFuzzFile(registry.file, data, size))
        return 0;
    // A root without the install key is skipped and the other is still tried. The seed, for one,
    // has that key only under LOCAL_MACHINE.
    for (RegistryRoot root : {RegistryRoot::LOCAL_MACHINE, RegistryRoot::CURRENT_USER}) {
        RegistryKey key;
        if (RegistryOpenKey(root, INSTALL_KEY, &key) != RegistryResult::OK)
            continue;
        // The seed stores HDPath, Language and Driver as a string, a number and binary data; it
        // has no CDPath or Missing, so those two take the not-found path.
        for (const char* name : {"HDPath", "CDPath", "Language", "Driver", "Missing"}) {
            char buffer[260];
            RegistryType type{};
            // The length goes in as the buffer's capacity and is passed by address, so it is set
            // afresh before each query.
            uint32_t length = sizeof buffer;
            (void)RegistryQueryValue(key, name, &type, buffer, &length);
            // The second query offers no buffer and no room, the way a caller asks for a value's
            // size alone.
            length = 0;
            (void)RegistryQueryValue(key, name, &type, nullptr, &length);
        }
        const uint32_t number = 7;
        (void)RegistrySetValue(key, "Fuzzed", RegistryType::NUMBER32, &number, sizeof number);
        RegistryCloseKey(&key);
    }
    return 0;
}

// Builds the seed with the registry's own writer and then returns the bytes of the resulting file,
// so the seed follows the format the reader expects.
std::vector<FuzzInput> RegistrySeeds()
{
    ScratchRegistry registry;
    // Starts from no file, so the seed holds only the values written below and not those of an
    // earlier run.
    std::remove(registry.file.c_str());
    RegistryKey key;
    if (RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY, &key) != RegistryResult::OK)
        return {};
    // Strings are stored with their terminator: these 17 characters are written as 18 bytes, and
    // "%HOME%" further down as 7.
    const std::string hd = "/tmp/birdwood/hd/";
    const uint32_t number = 2;
    // A zero, a high byte and a newline are bytes that string or line handling could mistake for
    // an end.
    const uint8_t bytes[3] = {0, 0xFF, '\n'};
    (void)RegistrySetValue(key, "HDPath", RegistryType::STRING, hd.c_str(), static_cast<uint32_t>(hd.size() + 1));
    (void)RegistrySetValue(key, "Language", RegistryType::NUMBER32, &number, sizeof number);
    (void)RegistrySetValue(key, "Driver", RegistryType::BINARY, bytes, sizeof bytes);
    RegistryKey user;
    if (RegistryCreateKey(RegistryRoot::CURRENT_USER, "Software\\Other", &user) == RegistryResult::OK)
        (void)RegistrySetValue(user, "Name", RegistryType::EXPANDABLE_STRING, "%HOME%", 7);
    std::FILE* file = std::fopen(registry.file.c_str(), "rb");
    FuzzInput seed;
    if (file) {
        // `c` is an int so that a 0xFF byte, read as 255, is not taken for EOF.
        for (int c; (c = std::fgetc(file)) != EOF;)
            seed.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    return {seed};
}

// The script is delivered by the null window at its times, and every activation is
// answered with the minimise or restore the game answers it with; a pump that never
// runs dry is a hang.
int RunInputScript(const uint8_t* data, size_t size)
{
    std::vector<InputScriptEvent> events;
    std::string error;
    // Parsed here first so that a bad or empty script costs no window, and so that events.back()
    // below has an event to return.
    if (!ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz", events, error) ||
        events.empty())
        return 0;
    const std::string path = FuzzScratchFolder() + "input";
    if (!WriteFuzzFile(path, data, size))
        return 0;
    // The window takes its script from the file this variable names, so it is set before the
    // window is created and cleared straight after, whether or not creation worked.
    setenv(HOST_ENV_INPUT, path.c_str(), 1);
    SetVirtualClockForTest(1);
    SetVirtualTicksForTest(1);
    const int created = HostCreateWindow("fuzz", 640, 480, HostWindowMode::WINDOWED);
    unsetenv(HOST_ENV_INPUT);
    if (!created)
        return 0;
    HostShowWindow();
    const uint32_t last = events.back().time;
    // Sixteen steps reach past the last event, leaving a few of the 20 pumps to spare: a last time
    // of 400 gives 26, and 16 * 26 = 416. Dividing before adding one keeps the step within 32 bits
    // even for 4294967295.
    const uint32_t step = (last / 16) + 1;
    for (int pump = 0; pump < 20; ++pump) {
        HostPumpEvents();
        HostEvent event;
        // The count starts again at each pump. The answers to activations are given inside this
        // loop, so events they cause can be polled in the same round.
        for (int polled = 0; HostPollEvent(&event); ++polled) {
            if (polled > 100000)
                std::abort();  // the pump never runs dry
            if (event.kind == HostEventKind::ACTIVATE) {
                if (event.active)
                    HostRestoreWindow();
                else
                    HostMinimiseWindow();
            }
        }
        // Time moves only after the queue is empty, so the first pump sees the starting tick and
        // events at time 0.
        AdvanceVirtualClockForTest(step);
    }
    HostDestroyWindow();
    ResetWindowForTest();
    ResetClockForTest();
    return 0;
}

std::vector<FuzzInput> InputScriptSeeds()
{
    // Between them the scripts cover a comment line, key names in both cases, a hexadecimal key,
    // several events at one time, and the largest 32-bit time and Unicode code point.
    const char* const scripts[] = {
        ("# a round of clicks\n0 mousemove 320 240\n10 mousedown 1\n20 mouseup 1\n30 keydown RETURN\n"
         "35 keyup return\n40 char a\n50 mouserel -5 6\n"),
        "0 activate 0\n0 activate 1\n100 activate 0\n250 activate 1\n400 close\n",
        "0 keydown F10\n0 keydown alt repeat\n5 keyup 0x12\n10 screensaver\n4294967295 char 0x10FFFF\n",
    };
    std::vector<FuzzInput> seeds;
    for (const char* script : scripts)
        seeds.emplace_back(script, script + std::char_traits<char>::length(script));
    return seeds;
}

// A movie read from memory: every frame decoded (through the bitmap buffer, copied onto
// surfaces of both depths, and straight into an 8-bit surface) and all its sound read.
int RunAviFile(const uint8_t* data, size_t size)
{
    AviFile* file = nullptr;
    if (AviOpenMemory(data, size, &file, nullptr) != AviResult::OK)
        return 0;
    // Made once and kept for later records. Index 0 is the 8-bit device and index 1 the 16-bit
    // one, and `surfaces` below follows the same order.
    static HostDrawDevice* devices[2] = {HostCreateDrawDevice(64, 48, 8), HostCreateDrawDevice(64, 48, 16)};
    for (int s = 0; s < AviStreamCount(file); ++s) {
        AviStreamInfo info{};
        if (AviGetStreamInfo(file, s, &info) != AviResult::OK)
            continue;
        AviVideoFormat video{};
        // Each stream is tried as video and then as sound, so a stream that has no video format
        // just falls through to the sound loop.
        if (AviGetVideoFormat(file, s, &video) == AviResult::OK) {
            const uint32_t stride = VideoRowStride(video.width, video.bitCount);
            // Both factors are widened before multiplying, so a large picture size cannot wrap
            // round in 32 bits. The buffer outlives the frame loop, so a frame that codes only
            // changes is decoded over the previous picture.
            std::vector<uint8_t> dib(static_cast<size_t>(stride) * static_cast<size_t>(video.height));
            HostSurface* surfaces[2] = {};
            for (int d = 0; d < 2; ++d)
                (void)HostCreateOffscreenSurface(devices[d], video.width, video.height, HOST_SURFACE_SYSTEM_MEMORY,
                                                 &surfaces[d]);
            HostPaletteEntry colours[256];
            for (uint32_t f = 0; f < info.length; ++f) {
                const uint8_t* frame = nullptr;
                uint32_t bytes = 0;
                const int32_t n = static_cast<int32_t>(f);
                // A frame that cannot be read, or has no palette, is skipped rather than ending
                // the loop, so damage in one frame does not hide the later ones.
                if (AviReadFrame(file, s, n, &frame, &bytes) != AviResult::OK ||
                    AviFramePalette(file, s, n, colours) != AviResult::OK)
                    continue;
                (void)AviFindKeyFrame(file, s, n);
                if (DecodeVideoFrame(video, frame, bytes, dib.data(), static_cast<int32_t>(stride)) !=
                    VideoDecodeResult::OK)
                    continue;
                for (HostSurface* surface : surfaces)
                    (void)HostCopyDibToSurface(surface, video.width, video.height, dib.data(), stride, video.bitCount,
                                               colours);
                void* pixels = nullptr;
                int32_t pitch = 0;
                // Only 8-bit movies match this surface's pixels. The pointer is tested before the
                // lock, and the unlock is reached only if the lock succeeded. The surface's own
                // pitch is used, as it may differ from the stride.
                if (video.bitCount == 8 && surfaces[0] && HostLockSurface(surfaces[0], &pixels, &pitch) == DD_OK) {
                    (void)DecodeVideoFrame(video, frame, bytes, static_cast<uint8_t*>(pixels), pitch);
                    (void)HostUnlockSurface(surfaces[0]);
                }
            }
            for (HostSurface* surface : surfaces)
                (void)HostReleaseSurface(surface);
        }
        // Holds 4096 blocks of 4 bytes, such as 16-bit stereo. The reader is also given the size
        // in bytes, for formats with larger blocks.
        std::vector<uint8_t> sound(16384);
        uint32_t got = 0;
        for (uint32_t position = 0; position < info.length;) {
            // An empty read ends the loop, since the position would not move and the same read
            // would repeat for ever.
            if (AviReadSound(file, s, position, 4096, sound.data(), static_cast<uint32_t>(sound.size()), &got) !=
                    AviResult::OK ||
                got == 0)
                break;
            AviSoundFormat format{};
            if (AviGetSoundFormat(file, s, &format) != AviResult::OK || format.blockAlign == 0)
                break;
            // `got` counts bytes but the position counts blocks: 16384 bytes at a blockAlign of 4
            // move it on by 4096. The check above keeps the divisor from being zero.
            position += got / format.blockAlign;
        }
    }
    AviClose(file);
    return 0;
}

std::vector<FuzzInput> AviFileSeeds()
{
    return {SmallMovieBytes(AviVideoKind::RAW8, false), SmallMovieBytes(AviVideoKind::RLE8, true),
            SmallMovieBytes(AviVideoKind::RAW16, false), SmallMovieBytes(AviVideoKind::RAW24, true),
            SmallSoundMovieBytes(0.05, 2)};
}

const FuzzTarget TARGETS[] = {
    {"registry", RunRegistry, RegistrySeeds, nullptr},
    {"input_script", RunInputScript, InputScriptSeeds, nullptr},
    {"avi_file", RunAviFile, AviFileSeeds, nullptr},
};

}  // namespace

std::span<const FuzzTarget> HostReaderTargets()
{
    // The span refers to the array without copying it, which is sound because the array lives as
    // long as the program.
    return TARGETS;
}
