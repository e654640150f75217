/*
 * Turns hole designs and course names into small pictures and stores them as sprite sets. A hole
 * map starts as a colour per pixel looked up from the design's lie at that spot, then gets trees,
 * tees, the flag and a label painted over it in that order. Finished canvases go through one
 * writer that lays them on a sheet and records their rectangles. Logos are written before the
 * maps, and the first failure ends the run with 0, leaving the sets already written in place.
 */
#include "tools/sampledata/course_pictures.h"

#include "tools/sampledata/hole_design.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/sprite_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double YARD_UNITS = 44.0;  // game units in a yard

// Several lie codes share a colour, and a code without a case, such as 2, comes out as deep rough.
uint32_t LieColour(int lie)
{
    switch (lie) {
    case 0: return MAP_LIGHT_ROUGH;
    case 1: return MAP_ROUGH;
    case 3: return MAP_WATER;
    case 4: return MAP_GREEN;
    case 5:
    case 10:
    case 14: return MAP_FAIRWAY;
    case 6:
    case 7:
    case 8:
    case 9: return MAP_SAND;
    default: return MAP_DEEP_ROUGH;
    }
}

// Writes the frames side by side on one sheet as the set "gfx2\<name>".
int WritePictureSet(const std::string& install, const std::string& name, const std::vector<Canvas>& frames,
                    std::string* error)
{
    // Each frame is followed by one spare column, so frames 10 and 20 wide start at x = 0 and x =
    // 11 on a sheet 32 wide. The placing loop below must advance by the same step.
    int width = 0, height = 0;
    for (const Canvas& f : frames) {
        width += f.width + 1;
        height = std::max(height, f.height);
    }
    // The minimum of 1 keeps the sheet from having a zero side when there are no frames.
    Canvas sheet = MakeCanvas(std::max(width, 1), std::max(height, 1), 0);
    std::vector<SpriteFrameRecord> records;
    int x = 0;
    for (const Canvas& f : frames) {
        Paste(sheet, f, x, 0);
        SpriteFrameRecord r;
        r.left = x;
        r.top = 0;
        r.right = x + f.width;
        r.bottom = f.height;
        r.width = static_cast<uint16_t>(f.width);
        r.height = static_cast<uint16_t>(f.height);
        records.push_back(r);
        x += f.width + 1;
    }
    // The bitmap goes first, so a failure on the .DSL file leaves the pictures on disk without
    // their set.
    if (!WritePictureAtBothDepths(install, name, sheet) ||
        !WriteBytes(InstallPath(install, "gfx2\\" + name + ".DSL"), BuildSpriteSetFile(records, {name}))) {
        if (error)
            *error = "cannot write the picture set " + name;
        return 0;
    }
    return 1;
}

}  // namespace

Canvas HoleMapPicture(const HoleDesign& design, int holeNumber)
{
    // The part of the map the hole uses, with a margin, fitted without distortion.
    double left = 1e18, right = -1e18, top = 1e18, bottom = -1e18;
    // Grows the box to hold a circle of radius r round p; the huge starting limits have the wrong
    // sign so that the first point replaces all four.
    auto take = [&](DesignPoint p, double r) {
        left = std::min(left, p.x - r);
        right = std::max(right, p.x + r);
        top = std::min(top, p.z - r);
        bottom = std::max(bottom, p.z + r);
    };
    for (DesignPoint p : design.route)
        take(p, 0);
    take(design.proTee, 0);
    take(design.amateurTee, 0);
    take(design.green, design.greenRadius);
    const double margin = 40 * YARD_UNITS;
    left -= margin;
    right += margin;
    top -= margin;
    bottom += margin;
    // Game units per pixel. The larger ratio wins so both directions fit: a box needing 50 across
    // and 80 down uses 80 for both. The margin alone makes each side at least 3520 units, so the
    // scale can't be zero.
    const double scale = std::max((right - left) / HOLE_MAP_WIDTH, (bottom - top) / HOLE_MAP_HEIGHT);
    // The box is centred, which splits the spare room of the looser direction evenly between its
    // two sides.
    const double originX = ((left + right) / 2) - ((HOLE_MAP_WIDTH * scale) / 2);
    const double originZ = ((top + bottom) / 2) - ((HOLE_MAP_HEIGHT * scale) / 2);
    auto toPixel = [&](DesignPoint p, int* px, int* py) {
        *px = static_cast<int>(std::lround((p.x - originX) / scale));
        *py = static_cast<int>(std::lround((p.z - originZ) / scale));
    };

    Canvas c = MakeCanvas(HOLE_MAP_WIDTH, HOLE_MAP_HEIGHT, MAP_DEEP_ROUGH);
    for (int y = 0; y < HOLE_MAP_HEIGHT; y++)
        for (int x = 0; x < HOLE_MAP_WIDTH; x++) {
            // The half pixel samples the lie at the pixel's centre rather than at its corner.
            const double gx = originX + ((x + 0.5) * scale);
            const double gz = originZ + ((y + 0.5) * scale);
            c.pixels[static_cast<size_t>((y * HOLE_MAP_WIDTH) + x)] = LieColour(DesignLieAt(design, gx, gz));
        }
    // Objects took no part in sizing the box, so one may land outside the picture. Only kinds 0
    // and 1 are drawn, with a radius of at least one pixel so that small trees still show.
    for (const DesignObject& o : design.objects) {
        int px, py;
        toPixel(o.at, &px, &py);
        const int r = std::max(1, static_cast<int>(std::lround(o.radius / scale)));
        if (o.kind == 0 || o.kind == 1)
            FillEllipse(c, px, py, r, r, MAP_TREE);
    }
    for (DesignPoint tee : {design.proTee, design.amateurTee}) {
        int px, py;
        toPixel(tee, &px, &py);
        FillRect(c, px - 2, py - 2, 5, 5, MAP_TEE);
    }
    // Without pins the flag stands at the green's centre. The pole's lowest pixel is on the pin's
    // own row, py.
    const DesignPoint pin = design.pins.empty() ? design.green : design.pins.front();
    int px, py;
    toPixel(pin, &px, &py);
    FillRect(c, px, py - 9, 1, 10, MAP_TEE);
    FillRect(c, px + 1, py - 9, 5, 4, MAP_PIN);

    char label[32];
    std::snprintf(label, sizeof label, "%d  PAR %d", holeNumber, design.par);
    // Painted last so the map can't cover it; the 6 extra columns give the text 3 on either side.
    FillRect(c, 0, 0, SampleTextWidth(label, 1) + 6, 11, MAP_LABEL);
    DrawSampleText(c, 3, 2, label, 1, MAP_TEE);
    return c;
}

// The name is used for course 1 only; other courses show their number. Pixels outside the disc
// stay 0, the colour key.
Canvas CourseLogoPicture(int course, const std::string& name)
{
    Canvas c = MakeCanvas(COURSE_LOGO_WIDTH, COURSE_LOGO_HEIGHT, 0);
    FillEllipse(c, COURSE_LOGO_WIDTH / 2, COURSE_LOGO_HEIGHT / 2, (COURSE_LOGO_WIDTH / 2) - 2,
                (COURSE_LOGO_HEIGHT / 2) - 2, 0xD0A848);
    FillEllipse(c, COURSE_LOGO_WIDTH / 2, COURSE_LOGO_HEIGHT / 2, (COURSE_LOGO_WIDTH / 2) - 5,
                (COURSE_LOGO_HEIGHT / 2) - 5, LOGO_BADGE);
    if (course != 1) {
        const std::string number = std::to_string(course);
        DrawSampleText(c, (COURSE_LOGO_WIDTH - SampleTextWidth(number, 5)) / 2, (COURSE_LOGO_HEIGHT - 35) / 2, number,
                       5, 0xF0F0F0);
        return c;
    }
    // Course 1: a bird in flight over its name, one word a line.
    for (int i = 0; i < 14; i++) {
        // The wings start at x = 38 and x = 64 and close in to meet at 51, dropping from row 16 to
        // row 20.
        FillRect(c, 38 + i, 16 + (i / 3), 2, 2, 0xF0F0F0);
        FillRect(c, 64 - i, 16 + (i / 3), 2, 2, 0xF0F0F0);
    }
    std::string upper = name;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Only the first space splits the name, so further words stay on the second line. With no
    // space, substr takes the whole name and the second line is empty.
    const size_t space = upper.find(' ');
    const std::string first = upper.substr(0, space);
    const std::string second = space == std::string::npos ? "" : upper.substr(space + 1);
    DrawSampleText(c, (COURSE_LOGO_WIDTH - SampleTextWidth(first, 1)) / 2, 34, first, 1, 0xF0E0A0);
    DrawSampleText(c, (COURSE_LOGO_WIDTH - SampleTextWidth(second, 1)) / 2, 46, second, 1, 0xF0E0A0);
    return c;
}

int WriteCourseLogos(const std::string& install, std::string* error)
{
    std::vector<Canvas> logos;
    // Frame order follows the course number, so course n is frame n - 1. A number with no matching
    // course keeps an empty name but still gets its frame.
    for (int course = 1; course <= 8; course++) {
        std::string name;
        for (const SampleCourse& c : SampleCourses())
            if (c.entry.number == course)
                name = c.entry.name;
        logos.push_back(CourseLogoPicture(course, name));
    }
    return WritePictureSet(install, "corslogo", logos, error);
}

int WriteHoleMap(const std::string& install, const std::string& name, const HoleDesign& design, int holeNumber,
                 std::string* error)
{
    return WritePictureSet(install, name, {HoleMapPicture(design, holeNumber)}, error);
}

int WriteCoursePictures(const std::string& install, std::string* error)
{
    if (!WriteCourseLogos(install, error))
        return 0;
    for (const SampleCourse& course : SampleCourses()) {
        char name[32];
        // Kind 2 writes map\mp0001 and other nonzero kinds map\mp0002, so two courses sharing a
        // name would overwrite each other.
        if (course.entry.kind != 0) {
            // One hole serves every hole of a special course.
            std::snprintf(name, sizeof name, "map\\mp%04d", course.entry.kind == 2 ? 1 : 2);
            if (course.holes.empty() || !WriteHoleMap(install, name, course.holes[0].design, 1, error))
                return 0;
            continue;
        }
        for (const SampleHole& hole : course.holes) {
            // Course 3 with map number 7 gives map\mp0307; the same map number is printed on the
            // picture as the hole.
            std::snprintf(name, sizeof name, "map\\mp%02d%02d", course.entry.number, hole.mapNumber);
            if (!WriteHoleMap(install, name, hole.design, hole.mapNumber, error))
                return 0;
        }
    }
    return 1;
}
