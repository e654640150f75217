// The commentary record as it travels (every field at its offset) and the map-object
// query the walkers use.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/commentary/shot_commentary.h"
#include "simulation/course/hole_map.h"
#include "tests/fixtures/test_hole.h"

namespace {

// Checks the commentary record in its packed form, the reset of its golfer fields and the lookup
// of map objects by position. Distinct fills a record whose multi-byte values mostly have
// differing bytes, so a shifted or swapped field shows up. The packed bytes are read with U32At
// and F32At rather than the unpacker, so an error shared by packing and unpacking cannot cancel
// out. The lookup tests build a small hole, which must be loaded after its objects are added.
ShotCommentaryRecord Distinct()
{
    ShotCommentaryRecord r{};
    r.aimed = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, -1, 7, 88};
    r.played = {11.5f, 12.5f, 13.5f, 14.5f, 15.5f, 16.5f, 4, 3, 99};
    r.shotRating = 3;
    r.positionRating = 5;
    r.firstCommentator = -1;
    r.firstCategory = 25;
    r.phraseAtPoint5 = 0x01020304;
    r.phraseInFlight = -1;
    r.phraseOnLanding = 0x0A0B0C0D;
    r.replyCategory = 7;
    r.replyPhrase = 0x11223344;
    r.secondCommentator = 2;
    r.secondCategory = -1;
    r.secondPhrase = 0x55667788;
    r.swingGroup = 21;
    r.firstSwingClip = 0x10203040;
    r.finishClip = -1;
    r.retrievalClip = 0x01010202;
    r.swingPower = 3261;
    r.swingAccuracy = 1024;
    r.launchParticles = 1;
    r.launchParticleKind = 6;
    r.landingParticlePoint = 0x00ABCDEF;
    r.landingParticleKind = 4;
    r.hiddenBallPoint = 0x7FFF0001;
    return r;
}

// Assembles the value byte by byte, lowest first, which works at odd offsets such as 89 or 125 and
// on any host byte order. Each byte is widened before the shift, as a shift by 24 could otherwise
// reach the sign bit of an int.
uint32_t U32At(const uint8_t* b, int at)
{
    return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}

// Copies the bits instead of casting the pointer, which would break the aliasing rules.
float F32At(const uint8_t* b, int at)
{
    const uint32_t bits = U32At(b, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

TEST(ShotCommentaryRecordTest, EveryFieldSitsAtItsOffset)
{
    const ShotCommentaryRecord r = Distinct();
    uint8_t b[SHOT_COMMENTARY_SIZE + 1];
    // The buffer has one byte more than the record, and its 0xEE must survive the packing.
    std::memset(b, 0xEE, sizeof b);
    PackShotCommentary(r, b);
    EXPECT_EQ(b[SHOT_COMMENTARY_SIZE], 0xEE) << "134 bytes, not one more";
    EXPECT_EQ(F32At(b, 0), 1.5f);
    EXPECT_EQ(F32At(b, 20), 6.5f);
    EXPECT_EQ(static_cast<int32_t>(U32At(b, 24)), -1);
    EXPECT_EQ(U32At(b, 28), 7u);
    EXPECT_EQ(U32At(b, 32), 88u);
    EXPECT_EQ(F32At(b, 36), 11.5f);
    // Each half takes six floats and three integers, 36 bytes, so the played half's last field is
    // at 36 + 32 = 68 and the ratings start at 72.
    EXPECT_EQ(U32At(b, 36 + 32), 99u);
    struct Byte {
        int at;
        uint8_t value;
    };
    const Byte bytes[] = {{72, 3}, {73, 5}, {74, 0xFF}, {75, 25}, {88, 7}, {93, 2}, {94, 0xFF}, {99, 21}, {124, 6}, {129, 4}};
    for (const Byte& x : bytes)
        EXPECT_EQ(b[x.at], x.value) << x.at;
    struct Word {
        int at;
        uint32_t value;
    };
    // Single-byte fields are packed without padding: the byte at 88 puts the next word at 89. The
    // last word, at 130, ends exactly at 134.
    const Word words[] = {{76, 0x01020304}, {80, 0xFFFFFFFF}, {84, 0x0A0B0C0D}, {89, 0x11223344},
                          {95, 0x55667788}, {100, 0x10203040}, {104, 0xFFFFFFFF}, {108, 0x01010202},
                          {112, 3261}, {116, 1024}, {120, 1}, {125, 0x00ABCDEF}, {130, 0x7FFF0001}};
    for (const Word& w : words)
        EXPECT_EQ(U32At(b, w.at), w.value) << w.at;
    ShotCommentaryRecord back{};
    UnpackShotCommentary(b, back);
    uint8_t again[SHOT_COMMENTARY_SIZE];
    PackShotCommentary(back, again);
    EXPECT_EQ(std::memcmp(b, again, SHOT_COMMENTARY_SIZE), 0);
    // The byte comparison would also pass if 0xFF came back as 255, so the sign is checked
    // separately.
    EXPECT_EQ(back.firstCommentator, -1);
    EXPECT_EQ(back.secondCategory, -1);
    EXPECT_EQ(back.played.startLie, 4);
}

TEST(ShotCommentaryRecordTest, TheGolferFieldsStartAtGroupFourClipZeroAndNone)
{
    ShotCommentaryRecord r = Distinct();
    ResetShotCommentaryClips(r);
    EXPECT_EQ(r.swingGroup, 4);
    EXPECT_EQ(r.firstSwingClip, 0);
    EXPECT_EQ(r.finishClip, -1);
    EXPECT_EQ(r.retrievalClip, -1);
}

TEST(FindObjectAtTest, CellsColumnByColumnAndAStrictCircle)
{
    TestHole hole;
    hole.FillLie(5);
    // Two circles holding the point (5000, 5000): one in the cell to its left and below
    // (column 10, row 12), one in the cell above (column 11, row 10).
    hole.AddObject(1, 4600, 5400, 100, 600);  // cell (10, 12)
    // This centre is 500 from the point and the other about 566, both within 600. The nearer one
    // is not returned, so the search order decides and not the distance.
    hole.AddObject(2, 5000, 4500, 100, 600);  // cell (11, 10)
    hole.AddObject(3, 9000, 9000, 100, 50);
    hole.Load(20000, 20000);
    const HoleObject* o = FindObjectAt(5000, 5000);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, 1) << "column 10 comes before column 11";
    // On the circle's edge: not inside.
    EXPECT_EQ(FindObjectAt(9050, 9000), nullptr);
    ASSERT_NE(FindObjectAt(9049, 9000), nullptr);
    EXPECT_EQ(FindObjectAt(9049, 9000)->kind, 3);
    // Far from everything, and without a hole.
    EXPECT_EQ(FindObjectAt(20000, 3000), nullptr);
    hole.Unload();
    EXPECT_EQ(FindObjectAt(5000, 5000), nullptr);
}

TEST(FindObjectAtTest, ObjectsOutsideTheNineCellsAreNotSeen)
{
    TestHole hole;
    hole.FillLie(5);
    // The point is 1000 from the centre and inside the radius of 1200, so only the limit to
    // neighbouring cells can reject it. From 5600 the object is one cell away and is found.
    hole.AddObject(0, 5000 + 1000, 5000, 100, 1200);  // reaches the point from two cells away
    hole.Load(20000, 20000);
    EXPECT_EQ(FindObjectAt(5000, 5000), nullptr);
    EXPECT_NE(FindObjectAt(5600, 5000), nullptr);
}

}  // namespace
