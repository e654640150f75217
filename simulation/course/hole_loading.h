// Loading a hole: the course's ground map and hole map into the game, the hole's scene
// into the display library, and the overlay colours of the green and the ball trail.
// One hole is loaded at a time; a hole the game cannot play ends the program with
// "ERROR cannot Load Map data" and exit code 1.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display/library_entries.h"

struct Course;

// Library colour values and translucency tables of the four overlay colours (white,
// pale yellow, orange, red: the trail's result class), with ten darker shades each.
extern int32_t OverlayColours[4];
extern GlassTable OverlayGlass[4];
extern int32_t OverlayRampColours[4][10];
extern GlassTable OverlayRampGlass[4][10];
extern int32_t GridLineColour;  // green grid and contour lines

// The roots a hole is read from (each ends in a path separator).
struct HoleDataRoots {
    std::string courses;   // course folders
    std::string golfData;  // the display library's data
    std::string cd;        // both, for library courses above 8
};

struct HoleLoadPaths {
    int libraryCourse;            // library course handed to LoadAHole_
    int libraryHole;              // 1-based library hole, also the hole map's number
    std::string groundPath;       // "...\detect.gnd"
    std::string mapBaseName;      // "...\hole%02d", without ".MAP"
    std::string libraryDataPath;  // "...GOLFDATA\"
};

// Where hole `hole` (0-based) of a course is read from: practice courses play hole 5
// of library course 0, target courses hole 2; library courses above 8 read the CD.
HoleLoadPaths ComputeHoleLoadPaths(const Course& course, uint32_t hole, const HoleDataRoots& roots);

// Loads hole `hole` (0-based) of course `courseNumber` from the install's data roots.
void LoadHole(uint32_t courseNumber, uint32_t hole);
// The same with the roots given.
void LoadHoleFrom(uint32_t courseNumber, uint32_t hole, const HoleDataRoots& roots);
// Releases the loaded hole; harmless when none is loaded.
void UnloadHole();

// Fills entry `index` of the overlay tables from the base colour (r, g, b).
void SetupGlassRamp(int index, int r, int g, int b);
// Converts the points of every contour set of CurrentHoleMap to library units in place.
void ConvertContoursToLibrary();
