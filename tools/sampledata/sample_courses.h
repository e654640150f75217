// The sample install's courses: six 18-hole courses (numbers 1 to 5 and 8), a practice
// course and a target course, each hole made from one procedural description into the
// game's files and the display library's terrain.
#pragma once

#include <string>
#include <vector>

#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/hole_design.h"

inline constexpr int SAMPLE_PRACTICE_COURSE = 6;  // kind 1
inline constexpr int SAMPLE_TARGET_COURSE = 7;    // kind 2

struct SampleHole {
    int mapNumber;      // "hole%02d.MAP" in the course folder
    int libraryCourse;  // the library's terrain "C%02dH%02d"
    int libraryHole;    // 1-based
    HoleDesign design;
};

struct SampleCourse {
    CourseEntry entry;
    std::vector<SampleHole> holes;  // the hole maps the course's folder holds
};

// The sample courses, laid out: the normal courses by number, then practice and target.
const std::vector<SampleCourse>& SampleCourses();

// The files of one hole: its hole map (cells placed in `tiles`) and its library terrain.
struct HoleFiles {
    HoleMapContent map;
    std::vector<uint8_t> terrain;
};
HoleFiles BuildHoleFiles(const HoleDesign& design, GroundTileLibrary* tiles);

// Writes "DATA\COURSES.DAT", each course folder's "detect.gnd" and hole maps, and the
// library terrain under "GOLFDATA\TERRAIN\" into the install folder.
[[nodiscard]] bool WriteSampleCourses(const std::string& installFolder, std::string* error);
