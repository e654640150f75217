/*
 * Checks how course list files become a linked list of courses, and how that list, once held in
 * the global Courses, serves course and hole selection. The tests build file bytes from Entry
 * records, parse them into the fixture's list or into Courses, and compare the course numbers from
 * head to tail. Each course read goes to the front, so the list runs backwards from the file. The
 * course globals are reset before and after each fixture test, because some tests leave a list in
 * Courses.
 */
#include "simulation/course/course_list.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "tests/fixtures/course_fixtures.h"

namespace {

// The name is derived from the folder, so "ONE" gives "Course ONE", and the extra text is the same
// for all entries. Each slot pair is par, then length.
CourseEntry Entry(uint8_t number, int8_t kind, const char* folder, std::vector<std::pair<int16_t, int16_t>> slots)
{
    return {number, kind, folder, std::string("Course ") + folder, "extra", std::move(slots)};
}

CourseFileResult ParseInto(CourseList* list, const std::vector<uint8_t>& bytes)
{
    return ParseCourseListFile(list, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

class CourseListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetCourseGlobals();
        CourseListInit(&list);
    }
    void TearDown() override
    {
        CourseListDestroy(&list);
        ResetCourseGlobals();
    }
    CourseFileResult Parse(const std::vector<uint8_t>& bytes)
    {
        return ParseCourseListFile(&list, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // Lists the numbers from head to tail, so a comparison checks the order of the links as well
    // as the contents.
    std::vector<uint32_t> Numbers(const CourseList& l) const
    {
        std::vector<uint32_t> numbers;
        for (const Course* c = l.head; c; c = c->next)
            numbers.push_back(c->number);
        return numbers;
    }
    CourseList list;
};

TEST_F(CourseListTest, ReadsEveryFieldAndKeepsCoursesInReverseFileOrder)
{
    // Course 7 comes second in the file and is put in front of course 1, hence the order 7, 1
    // below.
    const auto bytes = CourseListBytes({Entry(1, 0, "ONE", {{4, 380}, {3, 165}}), Entry(7, 2, "SEVEN", {{5, 520}})});
    ASSERT_EQ(Parse(bytes), CourseFileResult::OK);
    EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{7, 1}));
    EXPECT_EQ(list.count, 2u);
    EXPECT_EQ(list.maxNumber, 7u);
    const Course* one = CourseListFind(&list, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_STREQ(one->folder, "ONE");
    EXPECT_STREQ(one->name, "Course ONE");
    EXPECT_STREQ(one->extraText, "extra");
    EXPECT_EQ(one->kind, 0);
    ASSERT_EQ(one->holeCount, 2u);
    EXPECT_EQ(one->holes[1].par, 3);
    EXPECT_EQ(one->holes[1].length, 165);
    EXPECT_EQ(CourseListFind(&list, 7)->kind, 2);
}

TEST_F(CourseListTest, ACountOfZeroGivesAnEmptyList)
{
    // The single zero byte is a complete file: a count with no entries after it. A file without
    // even that byte counts as damaged, as the truncation test shows at length 0.
    ASSERT_EQ(Parse({0}), CourseFileResult::OK);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.maxNumber, 0u);
}

TEST_F(CourseListTest, EveryTruncationIsDamageThatKeepsTheWholeEntriesBeforeIt)
{
    const CourseEntry first = Entry(1, 0, "A", {{4, 300}});
    const auto bytes = CourseListBytes({first, Entry(2, 0, "BB", {{3, 150}, {5, 500}})});
    // A file with only the first course is as long as the part of the two-course file up to the
    // end of that course, so its size marks where the first entry becomes whole.
    const size_t firstEntryEnd = CourseListBytes({first}).size();
    for (size_t length = 0; length < bytes.size(); ++length) {
        // Clearing first makes the count below reflect this cut alone.
        CourseListClear(&list);
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
        EXPECT_EQ(Parse(cut), CourseFileResult::DAMAGED) << length;
        // From firstEntryEnd on, course 1 is kept although the parse reports damage. The half-read
        // second course is never linked in.
        EXPECT_EQ(list.count, length >= firstEntryEnd ? 1u : 0u) << length;
    }
}

TEST_F(CourseListTest, TextsMustEndInsideTheFileWithTheirZero)
{
    struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"length past the end", {1, 0, 1, 0, 200, 0, 'A', 0}},
        {"no final zero", {1, 0, 1, 0, 2, 0, 'A', 'B', 1, 0, 0, 1, 0, 0}},
        {"zero length", {1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
        {"slots past the end", {1, 3, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 4, 0, 44, 1}},
    };
    for (const auto& c : cases) {
        CourseListClear(&list);
        EXPECT_EQ(Parse(c.bytes), CourseFileResult::DAMAGED) << c.what;
        // The damage lies in the only entry of each case, so nothing may be left in the list.
        EXPECT_EQ(list.head, nullptr) << c.what;
    }
}

TEST_F(CourseListTest, AppendCopiesEachCourseInFrontOfTheDestination)
{
    ASSERT_EQ(Parse(CourseListBytes({Entry(1, 0, "A", {{4, 300}}), Entry(2, 0, "B", {})})), CourseFileResult::OK);
    CourseList second;
    CourseListInit(&second);
    ASSERT_EQ(ParseInto(&second, CourseListBytes({Entry(3, 1, "C", {{3, 100}}), Entry(4, 0, "D", {})})),
              CourseFileResult::OK);
    CourseListAppend(&list, &second);
    // The source is walked from its head, 4 then 3, and each copy is pushed to the front: 2, 1
    // becomes 4, 2, 1 and then 3, 4, 2, 1. Appending therefore reverses the source's order.
    EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{3, 4, 2, 1}));
    EXPECT_EQ(list.count, 4u);
    EXPECT_EQ(list.maxNumber, 4u);
    EXPECT_EQ(Numbers(second), (std::vector<uint32_t>{4, 3}));
    // The destination holds its own course records, so each list can be destroyed without harming
    // the other.
    EXPECT_NE(CourseListFind(&list, 3), CourseListFind(&second, 3));
    EXPECT_EQ(CourseListGetHoleSlot(&list, 3, 0)->length, 100);

    CourseList empty;
    CourseListInit(&empty);
    CourseListAppend(&list, &empty);
    // Appending an empty list changes nothing, while appending to an empty list, as below, gives
    // the reversed source.
    EXPECT_EQ(list.count, 4u);
    CourseListAppend(&empty, &second);
    EXPECT_EQ(Numbers(empty), (std::vector<uint32_t>{3, 4}));
    CourseListDestroy(&empty);
    CourseListDestroy(&second);
}

TEST_F(CourseListTest, RemoveDeletesEveryCourseOfTheNumberAndRecounts)
{
    ASSERT_EQ(Parse(CourseListBytes({Entry(5, 0, "A", {}), Entry(2, 0, "B", {}), Entry(5, 0, "C", {})})),
              CourseFileResult::OK);
    // With a duplicate number the search returns the course nearest the head, which is the one
    // read last: "C", not "A".
    EXPECT_STREQ(CourseListFind(&list, 5)->folder, "C");
    CourseListRemove(&list, 5);
    EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{2}));
    EXPECT_EQ(list.count, 1u);
    // The highest number is worked out again from what remains: 5 drops to 2, and to 0 once the
    // list is empty.
    EXPECT_EQ(list.maxNumber, 2u);
    CourseListRemove(&list, 2);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.maxNumber, 0u);
}

TEST_F(CourseListTest, HoleSlotsAreAddressedOnlyBelowTheHoleCount)
{
    ASSERT_EQ(Parse(CourseListBytes({Entry(1, 0, "A", {{4, 300}, {3, 150}})})), CourseFileResult::OK);
    const Course* course = CourseListFind(&list, 1);
    EXPECT_NE(CourseGetHoleSlot(course, 1), nullptr);
    EXPECT_EQ(CourseGetHoleSlot(course, 2), nullptr);
    // As an unsigned index, -1 becomes 4294967295, so the check against the hole count rejects it
    // too.
    EXPECT_EQ(CourseGetHoleSlot(course, static_cast<uint32_t>(-1)), nullptr);
    // A course number that is not in the list gives null rather than a slot of another course.
    EXPECT_EQ(CourseListGetHoleSlot(&list, 9, 0), nullptr);
}

TEST_F(CourseListTest, ParTotalsAddOnlyTheSlotsThatExist)
{
    std::vector<std::pair<int16_t, int16_t>> twelve;
    // The pars repeat 3, 4, 5 over twelve holes, so the back nine has just three slots, which add
    // up to 12.
    for (int i = 0; i < 12; ++i)
        twelve.push_back({static_cast<int16_t>(3 + (i % 3)), 300});
    // Zeroed memory serves as an empty list here, without a call to CourseListInit.
    Courses = static_cast<CourseList*>(std::calloc(1, sizeof(CourseList)));
    ASSERT_EQ(ParseInto(Courses, CourseListBytes({Entry(1, 0, "A", twelve)})),
              CourseFileResult::OK);
    CourseNumber = 1;
    ComputeParTotals();
    EXPECT_EQ(FrontNinePar, 36);  // 3 + 4 + 5, three times
    EXPECT_EQ(BackNinePar, 12);
    // No course has number 2, so the totals must fall to 0 instead of keeping those of course 1.
    CourseNumber = 2;
    ComputeParTotals();
    EXPECT_EQ(FrontNinePar, 0);
    EXPECT_EQ(BackNinePar, 0);
    InitCourseSelection();
    EXPECT_EQ(CourseNumber, 1);
}

TEST_F(CourseListTest, BuildReadsEveryListFileOfTheDataFolder)
{
    ScratchFolder folder;
    folder.Write("DATA/a.dat", CourseListBytes({Entry(1, 0, "A", {{4, 300}}), Entry(2, 0, "B", {})}));
    folder.Write("DATA/B.DAT", CourseListBytes({Entry(3, 0, "C", {})}));
    // The folder scan picks files by extension, in either case; the count of 3 below shows that
    // this one adds no course.
    folder.Write("DATA/notes.txt", {1, 2, 3});
    BuildCourseListFrom(folder.Root().c_str());
    ASSERT_NE(Courses, nullptr);
    // "B.DAT" is listed first; the copies of "a.dat"'s courses, reversed again, go in front.
    EXPECT_EQ(Numbers(*Courses), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(Courses->count, 3u);
    // A root without a data folder also drops the list built before, so Courses ends up null
    // rather than out of date.
    BuildCourseListFrom((folder.Root() + "nothing/").c_str());
    EXPECT_EQ(Courses, nullptr);
}

TEST_F(CourseListTest, AFileThatCannotBeOpenedSaysSoAndAddsNothing)
{
    // The message goes to standard output, so capturing has to start before the load. The load
    // then returns to its caller instead of ending the program.
    testing::internal::CaptureStdout();
    LoadCourseListFile(&list, "/nonexistent/COURSES.DAT");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR Courses Load: Cannot open File '/nonexistent/COURSES.DAT'\n");
    EXPECT_EQ(list.head, nullptr);
}

TEST_F(CourseListTest, ADamagedFileSaysSoAndKeepsItsWholeEntries)
{
    ScratchFolder folder;
    std::vector<uint8_t> bytes = CourseListBytes({Entry(1, 0, "A", {{4, 300}}), Entry(2, 0, "B", {{3, 150}})});
    // Losing the last byte breaks only course 2, so course 1 must survive the load.
    bytes.pop_back();
    const std::string path = folder.Write("DATA/C.DAT", bytes);
    testing::internal::CaptureStdout();
    LoadCourseListFile(&list, path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR Courses Load: damaged File '" + path + "'\n");
    EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{1}));
}

TEST_F(CourseListTest, SelectMakesTheCourseAndHoleCurrent)
{
    Courses = static_cast<CourseList*>(std::calloc(1, sizeof(CourseList)));
    ASSERT_EQ(ParseInto(Courses, CourseListBytes({Entry(4, 0, "A", {{4, 300}, {5, 480}})})),
              CourseFileResult::OK);
    // The hole index counts from 0, so 1 selects the second slot, the one of length 480.
    SelectCourseHole(4, 1);
    EXPECT_EQ(CurrentCourse, CourseListFind(Courses, 4));
    EXPECT_EQ(CurrentHoleSlot->length, 480);
}

using CourseListDeathTest = CourseListTest;

// Each selection runs in a child process that exits with code 1, so the parent's list stays usable
// for the next check.
TEST_F(CourseListDeathTest, SelectingWhatTheListLacksEndsWithTheDataError)
{
    Courses = static_cast<CourseList*>(std::calloc(1, sizeof(CourseList)));
    ASSERT_EQ(ParseInto(Courses, CourseListBytes({Entry(4, 0, "A", {{4, 300}, {5, 480}})})),
              CourseFileResult::OK);
    // The line goes to standard output; the child sends it where the check can see it.
    EXPECT_EXIT((dup2(2, 1), SelectCourseHole(5, 0)), testing::ExitedWithCode(1),
                "ERROR Courses Select: cannot Find course index 5");
    EXPECT_EXIT((dup2(2, 1), SelectCourseHole(4, 2)), testing::ExitedWithCode(1),
                "ERROR Courses Select: cannot Find hole index 2 in course index 4");
    // With the list freed, even course 4, found a moment ago, is reported as missing.
    FreeCourseList();
    EXPECT_EXIT((dup2(2, 1), SelectCourseHole(4, 0)), testing::ExitedWithCode(1), "cannot Find course index 4");
}

}  // namespace
