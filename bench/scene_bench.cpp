// The display library drawing hole 1 of the sample course from behind the tee, as the
// game's frame does it, at the driver's smallest and largest modes and both depths;
// and the library's memory for the loaded hole at the largest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/window.h"
#include "platform/display/library_host_services.h"
#include "scene/terrain/hole_scene.h"
#include "scene/core/scene_entries.h"
#include "scene/core/scene_frame.h"
#include "tools/sampledata/sample_courses.h"

namespace {

// The eye and pin positions are in the library's ground units, made by ToX and ToZ; heading and
// pitch count 16384 to a full turn. The block is owned here, so this object must outlive every
// call into the library, StopLibrary included.
struct Library {
    std::unique_ptr<LibraryBlock> block;
    std::string folder;
    float eyeX = 0, eyeZ = 0, eyeH = 0, pinX = 0, pinZ = 0;
    int heading = 0, pitch = 0;
};

float ToX(double x)
{
    // 440 course units, ten yards, become 8192 library units, so 1760 become 32768.
    return static_cast<float>((x * 8192.0) / 440.0);
}

float ToZ(double z)
{
    // The same scale as ToX, but the axis runs the other way from 524288: z 0 gives 524288 and z
    // 28160 gives 0.
    return static_cast<float>(524288.0 - ((z * 8192.0) / 440.0));
}

// Powers the library up on the null host in that mode with hole 1 loaded; false on failure.
bool StartLibrary(Library* library, int width, int height, int bits)
{
    SetHostBackendForTest(HostBackend::NULL_HOST);
    ResetWindowForTest();
    ResetClockForTest();
    SetVirtualClockForTest(1);
    // What is measured is drawing: every frame counts as seen.
    HostSetEveryFrameSeenForTest(1);
    if (!HostCreateWindow("bench", width, height, HostWindowMode::WINDOWED))
        return false;
    library->block = std::make_unique<LibraryBlock>();
    LibraryBlock* block = library->block.get();
    block->hostServices = &LibraryHostServices();
    block->currentDriver = -1;
    if (!PreInitialise_(block) || !Analyse_(1, block))
        return false;
    block->currentDriver = 0;
    int word = 0;
    library->folder = (std::filesystem::temp_directory_path() / "birdwood-scene-bench").string() + "/";
    if (!PowerUp_((library->folder + "GOLFDATA\\").c_str(), "", block, &word))
        return false;
    int mode = -1;
    // Without an exact match of width, height and depth, mode stays -1 and the start fails, so no
    // other mode is measured by mistake.
    for (int i = 0; i < block->drivers[0].modeCount; ++i) {
        const DriverModeEntry& m = block->drivers[0].modes[i];
        if (static_cast<int>(m.width) == width && static_cast<int>(m.height) == height
            && static_cast<int>(m.bitsPerPixel) == bits)
            mode = i;
    }
    if (mode < 0 || !SelectDriverMode_(1, mode))
        return false;
    GroundTileLibrary tiles;
    const HoleDesign& design = SampleCourses()[0].holes[0].design;
    std::string error;
    // The hole at index 0 of course index 0 is written under the one-based name C01H01, before
    // LoadAHole_ asks for course 1, hole 1.
    if (!WriteBytes(library->folder + "GOLFDATA/TERRAIN/C01H01.TER", BuildHoleFiles(design, &tiles).terrain, &error))
        return false;
    LoadAHole_(1, 1, 1);
    // The load's outcome is judged by whether terrain is now present.
    if (!SceneLoadedTerrain())
        return false;
    // 40 yards behind the professionals' tee, 23 up, looking between the tee and the pin.
    const double dx = design.pins[0].x - design.proTee.x, dz = design.pins[0].z - design.proTee.z;
    const double length = std::hypot(dx, dz);
    // dx / length and dz / length form a unit vector from tee to pin; subtracting 1760 of it steps
    // back 40 yards. Tee and pin must differ, or length is zero.
    const double ex = design.proTee.x - ((dx / length) * 1760.0), ez = design.proTee.z - ((dz / length) * 1760.0);
    library->eyeX = ToX(ex);
    library->eyeZ = ToZ(ez);
    // The height starts from the ground at the tee, not under the eye. ToX serves as the plain
    // scale here, since ToZ would also flip and offset the value.
    library->eyeH = GroundZ_(ToX(design.proTee.x), ToZ(design.proTee.z)) + ToX(1000.0);
    library->pinX = ToX(design.pins[0].x);
    library->pinZ = ToZ(design.pins[0].z);
    const double heading = std::atan2(library->pinZ - library->eyeZ, library->pinX - library->eyeX);
    // The angle is taken after conversion, so ToZ's flip is already in it. The mask wraps negative
    // angles into 0 to 16383: minus a quarter turn is -4096 and becomes 12288.
    library->heading = static_cast<int>(std::lround((heading * 16384.0) / 6.283185307)) & 0x3FFF;
    library->pitch = 16384 - 730;  // 16 degrees down
    return true;
}

// Also runs after a failed start, when the folder name may still be empty; the error code keeps a
// failed removal from throwing. The block itself is freed later, with the caller's Library.
void StopLibrary(Library* library)
{
    ResetSceneLibraryForTest();
    HostSetEveryFrameSeenForTest(0);
    ResetSceneHole();
    ResetWindowForTest();
    ResetClockForTest();
    std::error_code ignored;
    std::filesystem::remove_all(library->folder, ignored);
}

void DrawFrame(const Library& library, int width, int height)
{
    // The calls nest: the 3D pass opens and closes inside the 2D one, the view is added before it
    // opens, and the flag is placed before the hole is drawn.
    Begin2D_();
    AddDisplayWindow_(width, height, 0, 0, 1.0f, 1.0f, library.eyeX, library.eyeZ, library.eyeH, library.heading,
                      library.pitch);
    Begin3D_();
    SetFlagPosition_(library.pinX, library.pinZ, 0);
    DisplayCurrentHole_();
    End3D_();
    End2D_();
}

void BM_DisplayCurrentHole(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int bits = static_cast<int>(state.range(2));
    Library library;
    if (!StartLibrary(&library, width, height, bits)) {
        state.SkipWithError("the library did not start");
        StopLibrary(&library);
        return;
    }
    // One frame is drawn untimed, so work done only on the first drawing stays out of the figure.
    DrawFrame(library, width, height);
    for (auto _ : state)
        DrawFrame(library, width, height);
    // Read while the hole is still loaded, before StopLibrary resets the library.
    state.counters["library_bytes"] = static_cast<double>(SceneMemoryBytes());
    StopLibrary(&library);
}
// The arguments are width, height and bits, in the order the function reads them. Each repetition
// starts the library afresh.
BENCHMARK(BM_DisplayCurrentHole)
    ->Args({640, 480, 16})
    ->Args({640, 480, 8})
    ->Args({1024, 768, 16})
    ->Args({1024, 768, 8})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
