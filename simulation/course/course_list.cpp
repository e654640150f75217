// Course lists. The file holds a count byte, then per course its hole count, number,
// kind, three texts (u16 length counting the final zero, then the bytes) and its slots.
#include "simulation/course/course_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/system/files.h"
#include "platform/core/install_paths.h"
#include "platform/core/memory.h"
#include "simulation/course/data_error.h"

CourseList* Courses = nullptr;
// This and CurrentHoleSlot borrow from the list that Courses owns: they free nothing, and
// SelectCourseHole sets the two together.
Course* CurrentCourse = nullptr;
HoleSlot* CurrentHoleSlot = nullptr;
uint8_t CourseNumber = 1;
uint8_t HoleNumber = 0;
int32_t FrontNinePar = 0;
int32_t BackNinePar = 0;

namespace {

// A null text is copied as an empty one, so a null result means only that memory ran out.
// CreateCourse relies on this to tell failure from a missing text.
char* CopyText(const char* text)
{
    const size_t length = std::strlen(text ? text : "");
    char* copy = static_cast<char*>(MemNew(static_cast<uint32_t>(length + 1)));
    if (copy) {
        std::memcpy(copy, text ? text : "", length);
        copy[length] = '\0';
    }
    return copy;
}

// Both totals are found by walking the whole chain again, so they cannot drift from it, at the
// price of a full walk for each course added.
void Recount(CourseList* list)
{
    list->count = CourseListRecount(list);
    list->maxNumber = CourseListUpdateMaxIndex(list);
}

// A little-endian reader that refuses to step past the end of its bytes.
struct ByteReader {
    const uint8_t* data;
    uint32_t size;
    // Stays at or below size as long as callers ask Has before they read.
    uint32_t offset;

    // Subtracting avoids the wrap that offset + bytes could suffer. With size 10 and offset 8,
    // Has(2) holds and Has(3) does not.
    bool Has(uint32_t bytes) const { return bytes <= size - offset; }
    // Neither this nor U16 checks the bounds; the caller must have asked Has first.
    uint8_t U8() { return data[offset++]; }
    uint16_t U16()
    {
        const uint16_t value = static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
        offset += 2;
        return value;
    }
    // A stored text: its length, then that many bytes, the last one the final zero.
    const char* Text()
    {
        if (!Has(2))
            return nullptr;
        const uint16_t length = U16();
        // The length counts the final zero, so an empty text is stored as length 1 and a single
        // zero byte, and length 0 is damage. Insisting on the zero keeps a later strlen inside the
        // data.
        if (length == 0 || !Has(length) || data[offset + length - 1] != 0)
            return nullptr;
        // Points into the file's bytes, so it is valid only as long as they are; CreateCourse
        // makes the lasting copy.
        const char* text = reinterpret_cast<const char*>(data + offset);
        offset += length;
        return text;
    }
};

}  // namespace

Course* CreateCourse(const char* folder, const char* name, const char* extraText, int8_t kind,
                     uint32_t number, uint32_t holeCount)
{
    Course* course = static_cast<Course*>(MemNew(sizeof(Course)));
    if (!course)
        return nullptr;
    // DeleteCourse may get this course half built: the null next stops it after this one, and
    // texts not yet copied hold no stray pointer.
    std::memset(course, 0, sizeof *course);
    course->folder = CopyText(folder);
    course->name = CopyText(name);
    course->extraText = CopyText(extraText);
    if (!course->folder || !course->name || !course->extraText) {
        DeleteCourse(course);
        return nullptr;
    }
    course->kind = kind;
    course->number = number;
    course->holeCount = holeCount;
    // Slots that cannot be allocated stay null: filling them reports it.
    if (holeCount > 0 && holeCount <= UINT32_MAX / sizeof(HoleSlot)) {
        // The test above keeps this product within 32 bits. A course without slots still records
        // its holeCount, which is why CourseGetHoleSlot tests holes as well as the index.
        course->holes = static_cast<HoleSlot*>(MemNew(static_cast<uint32_t>(holeCount * sizeof(HoleSlot))));
        if (course->holes)
            std::memset(course->holes, 0, holeCount * sizeof(HoleSlot));
    }
    return course;
}

// Follows next to the end of the chain, so a course that is still linked must have its next
// cleared before it is deleted alone.
void DeleteCourse(Course* course)
{
    while (course) {
        // Read now, because the course is zeroed and freed before the loop moves on.
        Course* next = course->next;
        MemFree(course->holes);
        MemFree(course->extraText);
        MemFree(course->name);
        MemFree(course->folder);
        std::memset(course, 0, sizeof *course);
        MemFree(course);
        course = next;
    }
}

// Frees nothing: meant for raw memory. A list that already holds courses goes through
// CourseListClear instead.
void CourseListInit(CourseList* list)
{
    list->head = nullptr;
    list->count = 0;
    list->maxNumber = 0;
}

void CourseListClear(CourseList* list)
{
    DeleteCourse(list->head);
    CourseListInit(list);
}

// Releases the courses but not the CourseList itself, which the caller frees afterwards.
void CourseListDestroy(CourseList* list)
{
    CourseListClear(list);
}

// The list takes ownership, and the course's old next is overwritten. Numbers may repeat: the
// newest course stands in front, so CourseListFind meets it first.
void CourseListAdd(CourseList* list, Course* course)
{
    course->next = list->head;
    list->head = course;
    Recount(list);
}

// Each copy goes to the front, so the source's order is reversed: appending A, B to a list holding
// D gives B, A, D.
void CourseListAppend(CourseList* destination, const CourseList* source)
{
    for (const Course* from = source->head; from; from = from->next) {
        Course* copy = CreateCourse(from->folder, from->name, from->extraText, from->kind, from->number,
                                    from->holeCount);
        if (!copy)
            EndWithDataError("ERROR Courses Append: cannot Find hole index %d in course index %d\n", 0,
                             static_cast<int>(from->number));
        for (uint32_t i = 0; i < from->holeCount; ++i) {
            HoleSlot* slot = CourseGetHoleSlot(copy, i);
            if (!slot)
                EndWithDataError("ERROR Courses Append: cannot Find hole index %d in course index %d\n",
                                 static_cast<int>(i), static_cast<int>(from->number));
            *slot = from->holes[i];
        }
        CourseListAdd(destination, copy);
    }
    // Matters only for an empty source, since CourseListAdd has recounted after each copy.
    Recount(destination);
}

void CourseListRemove(CourseList* list, uint32_t number)
{
    // Points at whichever pointer leads to the course, the head or a next field, so removing the
    // first course needs no case of its own.
    Course** link = &list->head;
    while (*link) {
        Course* course = *link;
        if (course->number == number) {
            *link = course->next;
            // Without this, DeleteCourse would delete the rest of the list too.
            course->next = nullptr;
            DeleteCourse(course);
        } else {
            // Advances only past a course that stays. After a removal *link already holds the
            // following course, so neighbours with the same number go as well.
            link = &course->next;
        }
    }
    // The course choosers read the count: it must describe the list that is left.
    Recount(list);
}

Course* CourseListFind(const CourseList* list, uint32_t number)
{
    for (Course* course = list ? list->head : nullptr; course; course = course->next)
        if (course->number == number)
            return course;
    return nullptr;
}

HoleSlot* CourseGetHoleSlot(const Course* course, uint32_t index)
{
    if (!course || !course->holes || index >= course->holeCount)
        return nullptr;
    return &course->holes[index];
}

// An unknown number and a bad index both give null, which lets ComputeParTotals skip them.
HoleSlot* CourseListGetHoleSlot(const CourseList* list, uint32_t number, uint32_t index)
{
    return CourseGetHoleSlot(CourseListFind(list, number), index);
}

uint32_t CourseListRecount(const CourseList* list)
{
    uint32_t count = 0;
    for (const Course* course = list->head; course; course = course->next)
        ++count;
    return count;
}

// Returns the value without storing it; Recount does that. A result of 0 can also mean a list
// holding only course 0.
uint32_t CourseListUpdateMaxIndex(const CourseList* list)
{
    uint32_t highest = 0;
    for (const Course* course = list->head; course; course = course->next)
        if (course->number > highest)
            highest = course->number;
    return highest;
}

CourseFileResult ParseCourseListFile(CourseList* list, const uint8_t* data, uint32_t size)
{
    // Null data counts as zero bytes, so it fails the first check instead of being read.
    ByteReader reader{data, data ? size : 0, 0};
    if (!reader.Has(1))
        return CourseFileResult::DAMAGED;
    // A count of 0 is a valid file that adds nothing, and bytes after the last course are ignored.
    const uint8_t courseCount = reader.U8();
    for (uint8_t entry = 0; entry < courseCount; ++entry) {
        if (!reader.Has(3))
            return CourseFileResult::DAMAGED;
        const uint8_t holeCount = reader.U8();
        const uint8_t number = reader.U8();
        const int8_t kind = static_cast<int8_t>(reader.U8());
        // Each text is read only if the one before it was good, so testing extraText alone covers
        // all three.
        const char* folder = reader.Text();
        const char* name = folder ? reader.Text() : nullptr;
        const char* extraText = name ? reader.Text() : nullptr;
        // Four bytes a slot, so 18 holes need 72. Checking before the course is created lets the
        // slot loop read unchecked and leaves no half-filled course to delete.
        if (!extraText || !reader.Has(static_cast<uint32_t>(holeCount) * 4))
            return CourseFileResult::DAMAGED;
        Course* course = CreateCourse(folder, name, extraText, kind, number, holeCount);
        if (!course)
            EndWithDataError("ERROR Courses Load: cannot Find hole index %d in course index %d\n", 0,
                             static_cast<int>(number));
        for (uint32_t i = 0; i < holeCount; ++i) {
            HoleSlot* slot = CourseGetHoleSlot(course, i);
            if (!slot)
                EndWithDataError("ERROR Courses Load: cannot Find hole index %d in course index %d\n",
                                 static_cast<int>(i), static_cast<int>(number));
            slot->par = static_cast<int16_t>(reader.U16());
            slot->length = static_cast<int16_t>(reader.U16());
        }
        // Adding at the front means the list runs in the reverse of the file's order.
        CourseListAdd(list, course);
    }
    return CourseFileResult::OK;
}

CourseList* LoadCourseListFile(CourseList* list, const char* path)
{
    // Follows the list's head, so the list must have been initialised before its first load.
    CourseListClear(list);
    uint32_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(LoadFile(path, &size));
    if (!data) {
        std::printf("ERROR Courses Load: Cannot open File '%s'\n", path);
        return list;
    }
    if (ParseCourseListFile(list, data, size) != CourseFileResult::OK)
        std::printf("ERROR Courses Load: damaged File '%s'\n", path);
    // The courses hold their own copies of the texts, so nothing points into the data any more.
    FreeFileData(data);
    return list;
}

void FreeCourseList()
{
    if (Courses) {
        CourseListDestroy(Courses);
        MemFree(Courses);
        Courses = nullptr;
    }
}

void BuildCourseListFrom(const char* hardDiskRoot)
{
    // The old list goes first, so a root without matching files leaves Courses null.
    FreeCourseList();
    const std::string pattern = std::string(hardDiskRoot) + "DATA\\*.DAT";
    for (const std::string& file : HostListFiles(pattern.c_str())) {
        const std::string path = std::string(hardDiskRoot) + "DATA\\" + file;
        CourseList* list = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
        if (!list)
            return;
        CourseListInit(list);
        LoadCourseListFile(list, path.c_str());
        // The first file's list becomes Courses itself, even if it is empty after a failed load;
        // later lists are copied into it and freed.
        if (!Courses) {
            Courses = list;
        } else {
            CourseListAppend(Courses, list);
            CourseListDestroy(list);
            MemFree(list);
        }
    }
}

void BuildCourseList()
{
    const char* root = GetDataRoot(DATA_HD);
    if (root)
        BuildCourseListFrom(root);
    else
        FreeCourseList();
}

// Both lookups come before either global is set, so the current slot belongs to the current
// course. A list not yet built ends the program like an unknown number.
void SelectCourseHole(uint32_t number, uint32_t hole)
{
    Course* course = CourseListFind(Courses, number);
    if (!course)
        EndWithDataError("ERROR Courses Select: cannot Find course index %d\n", static_cast<int>(number));
    HoleSlot* slot = CourseGetHoleSlot(course, hole);
    if (!slot)
        EndWithDataError("ERROR Courses Select: cannot Find hole index %d in course index %d\n",
                         static_cast<int>(hole), static_cast<int>(number));
    CurrentCourse = course;
    CurrentHoleSlot = slot;
}

void InitCourseSelection()
{
    CourseNumber = 1;
}

void ComputeParTotals()
{
    FrontNinePar = 0;
    BackNinePar = 0;
    for (uint32_t i = 0; i < 18; ++i) {
        // Goes by CourseNumber and not CurrentCourse, so the totals do not need a hole to be
        // loaded. A 9-hole course leaves BackNinePar at 0.
        const HoleSlot* slot = CourseListGetHoleSlot(Courses, CourseNumber, i);
        if (!slot)
            continue;
        if (i < 9)
            FrontNinePar += slot->par;
        else
            BackNinePar += slot->par;
    }
}

void ResetCourseGlobals()
{
    FreeCourseList();
    // These pointed into the list just deleted.
    CurrentCourse = nullptr;
    CurrentHoleSlot = nullptr;
    CourseNumber = 1;
    HoleNumber = 0;
    FrontNinePar = 0;
    BackNinePar = 0;
}
