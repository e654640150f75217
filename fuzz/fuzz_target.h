// The game's own fuzz targets: one per reader of outside data. Each takes a block of
// bytes, hands it to the game's loader as the game would (from memory or from a file of
// a temporary install) and then uses what was read as the game uses it. A target
// returns 0; a fault shows as a sanitizer report or a crash.
//
// The same entry functions serve the libFuzzer programs of the fuzz build and the
// replay test of every build, which runs each target over its seeds, damaged copies of
// them and every saved reproducer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using FuzzInput = std::vector<uint8_t>;

struct Course;

struct FuzzTarget {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
    std::vector<FuzzInput> (*seeds)();  // from the sample-data writers
    void (*prepare)();  // writes what the target reads besides its input; may be null
};

// Every target, in a fixed order.
std::span<const FuzzTarget> FuzzTargets();
const FuzzTarget* FindFuzzTarget(const std::string& name);

// The readers' groups register their targets here (defined in the group's source).
std::span<const FuzzTarget> HostReaderTargets();
std::span<const FuzzTarget> GraphicsReaderTargets();
std::span<const FuzzTarget> CourseReaderTargets();
std::span<const FuzzTarget> LibraryReaderTargets();
std::span<const FuzzTarget> SessionReaderTargets();
std::span<const FuzzTarget> SoundReaderTargets();
std::span<const FuzzTarget> NetworkReaderTargets();

// The data-error ending, as linked into the fuzz programs and the replay test: it
// returns control to the target by throwing this, so the ending is checked rather
// than taken for a crash.
struct FuzzDataErrorExit {};

// Helpers shared by the targets.
// A temporary folder of this process (created once, removed at exit), ending in '/'.
const std::string& FuzzScratchFolder();
// A sample install written once by the sample-data writers (courses and the library's
// textures; the graphics targets have an install of their own), ending in '/'.
const std::string& FuzzSampleInstall();
// Its first normal course, with the library's hole entries bound (null without one).
const Course* FuzzSampleCourse();
// The files under the folder whose names end in the suffix (any case), sorted by path.
std::vector<FuzzInput> FilesEndingIn(const std::string& folder, const std::string& suffix);
std::vector<FuzzInput> SampleFilesEndingIn(const std::string& suffix);
// Writes bytes to a Linux path, folders created; false when it cannot.
bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);
