// The course list: every course the game can play, read at start-up from the course
// list files ("DATA\*.DAT" under the hard-disk root) and kept for the whole program.
// Courses are found by number; one course and one of its holes are current while a
// hole is played.
#pragma once

#include <cstdint>

// One hole of a course, also its form in the file.
struct HoleSlot {
    int16_t par;
    int16_t length;  // yards
};

enum CourseKind : int8_t {
    COURSE_KIND_NORMAL = 0,    // an ordinary course
    COURSE_KIND_PRACTICE = 1,  // every hole loads hole 5
    COURSE_KIND_TARGET = 2,    // every hole loads hole 2
};

struct Course {
    HoleSlot* holes;     // holeCount slots, owned
    int8_t kind;         // CourseKind
    uint32_t holeCount;
    uint32_t number;     // the key every other part finds the course by
    char* extraText;     // kept and copied, shown nowhere
    char* name;
    char* folder;        // the course's data folder
    Course* next;        // owned: deleting a course deletes the chain behind it
};

struct CourseList {
    Course* head;
    uint32_t count;
    uint32_t maxNumber;  // highest course number, 0 when empty
};

extern CourseList* Courses;         // the program's list, null until built
extern Course* CurrentCourse;       // course of the hole being played
extern HoleSlot* CurrentHoleSlot;   // slot of the hole being played
extern uint8_t CourseNumber;        // selected course number; 1 at start-up
extern uint8_t HoleNumber;          // current hole, 0-based
extern int32_t FrontNinePar;
extern int32_t BackNinePar;

// A new course with copies of the texts and holeCount zeroed slots; null when memory
// runs out. DeleteCourse deletes it and the chain behind it; null is ignored.
[[nodiscard]] Course* CreateCourse(const char* folder, const char* name, const char* extraText,
                                   int8_t kind, uint32_t number, uint32_t holeCount);
void DeleteCourse(Course* course);

void CourseListInit(CourseList* list);
void CourseListClear(CourseList* list);
void CourseListDestroy(CourseList* list);

// Links the course at the front and recounts.
void CourseListAdd(CourseList* list, Course* course);
// Adds a copy of every course of source to destination; source is unchanged.
void CourseListAppend(CourseList* destination, const CourseList* source);
// Unlinks and deletes every course with that number, then recounts.
void CourseListRemove(CourseList* list, uint32_t number);
Course* CourseListFind(const CourseList* list, uint32_t number);
HoleSlot* CourseGetHoleSlot(const Course* course, uint32_t index);
HoleSlot* CourseListGetHoleSlot(const CourseList* list, uint32_t number, uint32_t index);
uint32_t CourseListRecount(const CourseList* list);
uint32_t CourseListUpdateMaxIndex(const CourseList* list);

enum class CourseFileResult { OK, DAMAGED };

// Adds the entries of a course list file's bytes to the list, each as the file gives it.
// DAMAGED when a text or the slots run past the end of the data or a text lacks its
// final zero: the complete entries before the damage are kept.
[[nodiscard]] CourseFileResult ParseCourseListFile(CourseList* list, const uint8_t* data, uint32_t size);

// Empties the list and fills it from one file. A file that cannot be opened, or a damaged
// one, prints its line and contributes no more than its complete entries.
CourseList* LoadCourseListFile(CourseList* list, const char* path);

// Rebuilds Courses from every "DATA\*.DAT" under the hard-disk data root.
void BuildCourseList();
// The same with the root given (it ends in a path separator).
void BuildCourseListFrom(const char* hardDiskRoot);
// Deletes Courses.
void FreeCourseList();

// Makes course `number` and its hole `hole` (0-based) current. A course that is not in
// the list, or a hole at or past its hole count, ends the program with the data error.
void SelectCourseHole(uint32_t number, uint32_t hole);

void InitCourseSelection();
// Par of holes 1-9 and 10-18 of course CourseNumber; missing slots add nothing.
void ComputeParTotals();

// For tests: deletes Courses and puts every global of this module back as at start-up.
void ResetCourseGlobals();
