/*
 * Replaces the loaded hole with another. LoadHole collects the data roots and LoadHoleFrom does
 * the work: it unloads the old hole, selects the new one, derives its paths, loads ground and map
 * into the globals, prepares the overlay colours, has the display library load its own data, then
 * converts the contours and loads the sounds. A course, ground or map that cannot be used ends the
 * program, so callers get no error to check.
 */
#include "simulation/course/hole_loading.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "media/sound/sound_manager.h"
#include "platform/display/display_library.h"
#include "platform/core/install_paths.h"
#include "platform/core/memory.h"
#include "simulation/course/course_list.h"
#include "simulation/course/data_error.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_cache.h"

int32_t OverlayColours[4];
GlassTable OverlayGlass[4];
// First index the colour, second the darkening step: 0 is the brightest, 9 the darkest.
int32_t OverlayRampColours[4][10];
GlassTable OverlayRampGlass[4][10];
int32_t GridLineColour;

namespace {

void EndWithMapDataError()
{
    EndWithDataError("ERROR cannot Load Map data\n");
}

// Scales 440 to 8192 and cuts the fraction: 100 gives 1861. The product is formed in 64 bits
// because it would overflow 32 from 262144 on.
int32_t ToLibraryUnits(int32_t value)
{
    return static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(value) * 8192) / 440.0);
}

}  // namespace

HoleLoadPaths ComputeHoleLoadPaths(const Course& course, uint32_t hole, const HoleDataRoots& roots)
{
    HoleLoadPaths paths;
    int libraryCourse = static_cast<int>(course.number);
    int libraryHole = static_cast<int>(hole);
    // Both special kinds use library course 0, so they read from the hard-disk roots whatever
    // their own number, while the ground and map still come from the course's own folder.
    if (course.kind == COURSE_KIND_PRACTICE) {
        libraryHole = 4;
        libraryCourse = 0;
    } else if (course.kind == COURSE_KIND_TARGET) {
        libraryHole = 1;
        libraryCourse = 0;
    }
    // Course 8 reads from the hard-disk roots, course 9 from the CD root.
    const bool fromCd = libraryCourse > 8;
    const std::string& courseRoot = fromCd ? roots.cd : roots.courses;
    const std::string& libraryRoot = fromCd ? roots.cd : roots.golfData;
    char mapName[16];
    // The hole is 0-based here and 1-based in names: hole 0 gives "hole01".
    std::snprintf(mapName, sizeof mapName, "hole%02d", libraryHole + 1);
    paths.libraryCourse = libraryCourse;
    paths.libraryHole = libraryHole + 1;
    paths.groundPath = courseRoot + course.folder + "\\detect.gnd";
    paths.mapBaseName = courseRoot + course.folder + "\\" + mapName;
    paths.libraryDataPath = libraryRoot + "GOLFDATA\\";
    return paths;
}

void LoadHole(uint32_t courseNumber, uint32_t hole)
{
    HoleDataRoots roots;
    // Before the install key is read there are no roots; the loads then fail as missing.
    for (auto [kind, root] : {std::pair{DATA_COURSES, &roots.courses}, std::pair{DATA_GOLFDATA, &roots.golfData},
                              std::pair{DATA_CD, &roots.cd}}) {
        // A std::string must not be built from a null pointer, so a missing root becomes an empty
        // text.
        const char* path = GetDataRoot(kind);
        *root = path ? path : "";
    }
    LoadHoleFrom(courseNumber, hole, roots);
}

void LoadHoleFrom(uint32_t courseNumber, uint32_t hole, const HoleDataRoots& roots)
{
    // Must come before the selection, since it clears CurrentCourse and CurrentHoleSlot.
    UnloadHole();
    SelectCourseHole(courseNumber, hole);
    const HoleLoadPaths paths = ComputeHoleLoadPaths(*CurrentCourse, hole, roots);

    GroundMap* ground = static_cast<GroundMap*>(MemNew(sizeof(GroundMap)));
    if (!ground)
        EndWithMapDataError();
    CurrentGroundMap = LoadGround(ground, paths.groundPath.c_str());

    HoleMap* map = static_cast<HoleMap*>(MemNew(sizeof(HoleMap)));
    if (!map)
        EndWithMapDataError();
    CurrentHoleMap = MapReload(map, paths.mapBaseName.c_str());
    // A missing or damaged map is reset to no cells; the queries, the pin choice and the
    // tee placement cannot work on it, nor on cells naming tiles the ground map lacks.
    if (!map->tiles || !GroundCoversMap(ground, map) || map->teeCount <= 0 || map->pinCount <= 0)
        EndWithMapDataError();

    GridLineColour = LibraryEntries.GetNearestColourRender_(128, 64, 0, 0);
    SetupGlassRamp(0, 255, 255, 255);
    SetupGlassRamp(1, 255, 255, 128);
    SetupGlassRamp(2, 255, 128, 0);
    SetupGlassRamp(3, 255, 0, 0);
    LibraryEntries.CloseCompositeFile_();
    // LoadAHole_ is given only numbers, so the folder is set beforehand.
    SetDataPath(paths.libraryDataPath.c_str());
    LibraryEntries.LoadAHole_(paths.libraryCourse, paths.libraryHole, 1);
    // New cells and heights: nothing cached of the last hole may answer for this one.
    ForgetTerrainCache();
    // Works in place, so it runs once per loaded map; a second run would scale the points again.
    ConvertContoursToLibrary();
    LoadCourseSounds();
}

// Can be called with nothing loaded. The course list itself stays, only the selection is dropped.
void UnloadHole()
{
    CurrentCourse = nullptr;
    CurrentHoleSlot = nullptr;
    FreeLocalSounds();
    if (CurrentGroundMap) {
        // Lets go of the tile data first, as the record freed next holds the only pointer to it
        // here.
        FreeGround(CurrentGroundMap);
        MemFree(CurrentGroundMap);
        CurrentGroundMap = nullptr;
    }
    if (CurrentHoleMap) {
        MapDestroy(CurrentHoleMap);
        MemFree(CurrentHoleMap);
        CurrentHoleMap = nullptr;
        CurrentContourSet = nullptr;
    }
    LibraryEntries.UnloadHole_();
    ForgetTerrainCache();
}

void SetupGlassRamp(int index, int r, int g, int b)
{
    for (int s = 0; s < 10; ++s) {
        // Falls from 255 at step 0 through 159 at step 5 to 83 at step 9. The shift divides by
        // 256, so a component of 255 becomes 254, 158 and 82.
        const int f = 255 - ((192 * s) / 10);
        const int rs = (r * f) >> 8;
        const int gs = (g * f) >> 8;
        const int bs = (b * f) >> 8;
        OverlayRampColours[index][s] = LibraryEntries.GetNearestColourRender_(rs, gs, bs, 0);
        LibraryEntries.SetGlassColour_(rs, gs, bs, 224, OverlayRampGlass[index][s].entries);
    }
    OverlayColours[index] = LibraryEntries.GetNearestColourRender_(r, g, b, 0);
    LibraryEntries.SetGlassColour_(r, g, b, 128, OverlayGlass[index].entries);
}

void ConvertContoursToLibrary()
{
    HoleMap* map = CurrentHoleMap;
    if (!map || !map->contourSets)
        return;
    for (int32_t i = 0; i < map->contourSetCount; ++i) {
        ContourSet* set = map->contourSets[i];
        if (!set)
            continue;
        for (uint16_t p = 0; p < set->pointCount; ++p) {
            ContourPoint& point = set->points[p];
            point.x = ToLibraryUnits(point.x);
            point.height = ToLibraryUnits(point.height);
            // The z axis is turned round as well as scaled: 0 becomes 524288, and 28160 becomes 0.
            point.z = 524288 - ToLibraryUnits(point.z);
        }
    }
}
