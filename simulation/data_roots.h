// The data roots the course code reads from, by the install key's kinds. The install
// paths answer them once they are read; until then (and in tests) they are the roots
// set here.
#pragma once

enum CourseDataKind : int {
    COURSE_DATA_CD = 0,        // the CD root
    COURSE_DATA_HD = 1,        // the hard-disk root: the course lists
    COURSE_DATA_GOLFDATA = 3,  // the display library's data
    COURSE_DATA_COURSES = 4,   // the course folders
};

// The root (ending in a backslash or slash) of a kind; "" when none is known.
const char* CourseDataRoot(int kind);

// Sets the root of one kind; null forgets it. ResetCourseDataRoots forgets them all.
void SetCourseDataRoot(int kind, const char* root);
void ResetCourseDataRoots();
