// Standing in for the install paths' GetDataRoot until the program's entry reads them.
#include "simulation/data_roots.h"

#include <string>

namespace {
constexpr int KIND_COUNT = 9;
std::string Roots[KIND_COUNT];
}

const char* CourseDataRoot(int kind)
{
    if (kind < 0 || kind >= KIND_COUNT)
        kind = COURSE_DATA_CD;
    return Roots[kind].c_str();
}

void SetCourseDataRoot(int kind, const char* root)
{
    if (kind >= 0 && kind < KIND_COUNT)
        Roots[kind] = root ? root : "";
}

void ResetCourseDataRoots()
{
    for (std::string& root : Roots)
        root.clear();
}
