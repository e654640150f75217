// The two records that files and the network carry byte for byte.
#include "session/golfer_profile.h"
#include "session/players.h"

#include "platform/core/little_endian.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Gives nearly every field a value of its own, so a field packed at the wrong offset or in the
// wrong width shows up as a wrong number. The multi-byte patterns such as 0x0203 and 0x11223344
// have different bytes, which exposes a wrong byte order, and the negative values check that the
// sign survives.
PlayerRecord FilledPlayer()
{
    PlayerRecord r{};
    r.score = -7;
    r.waypointIndex = 0x0203;
    r.ballX = 0x1234;
    r.ballY = -2;
    r.lie = 2;
    r.previousDistance = 0x11223344;
    r.distance = -0x01020304;
    r.lastShotLength = 0x55667788;
    r.skinsMoney = 150;
    r.golfer = 86;
    r.clubSlot = 9;
    r.strokes = 0x0A0B0C0D;
    r.cameraMode = 5;
    r.flags = PLAYER_HUMAN | PLAYER_SHOW_SHOT | PLAYER_FINISHED;
    r.mulliganRule = 2;
    r.mulligansAllowed = 10;
    r.mulligansUsed = 3;
    // The address is never followed. It only has to be non-null, so that the packed record can
    // prove the pointer was replaced by zeros.
    r.netPlayer = reinterpret_cast<NetPlayer*>(0x1000);
    r.netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;
    // Only the first and last reserved bytes are marked, enough to pin both ends of the four-byte
    // run; the two between stay zero from the initialiser.
    r.reserved[0] = 0xA1;
    r.reserved[3] = 0xA4;
    return r;
}

}  // namespace

TEST(PlayerRecordLayout, EveryFieldAtItsOffset)
{
    // One spare byte filled with 0xEE stands behind the record, so a write past the end changes
    // it.
    std::vector<uint8_t> bytes(PLAYER_RECORD_SIZE + 1, 0xEE);
    PackPlayerRecord(FilledPlayer(), bytes.data());
    EXPECT_EQ(ReadI16(&bytes[0]), -7);
    EXPECT_EQ(ReadI16(&bytes[2]), 0x0203);
    EXPECT_EQ(ReadI16(&bytes[4]), 0x1234);
    EXPECT_EQ(ReadI16(&bytes[6]), -2);
    EXPECT_EQ(bytes[8], 2);
    EXPECT_EQ(ReadI32(&bytes[9]), 0x11223344);
    EXPECT_EQ(ReadI32(&bytes[13]), -0x01020304);
    EXPECT_EQ(ReadI32(&bytes[17]), 0x55667788);
    EXPECT_EQ(ReadI32(&bytes[21]), 150);
    EXPECT_EQ(bytes[25], 86);
    EXPECT_EQ(bytes[26], 9);
    EXPECT_EQ(ReadI32(&bytes[27]), 0x0A0B0C0D);
    EXPECT_EQ(bytes[31], 5);
    // The three flags set in FilledPlayer combined in one byte.
    EXPECT_EQ(bytes[32], 0xC1);
    EXPECT_EQ(bytes[33], 2);
    EXPECT_EQ(bytes[34], 10);
    EXPECT_EQ(bytes[35], 3);
    // The pointer never leaves the machine: four zero bytes.
    EXPECT_EQ(ReadU32(&bytes[36]), 0u);
    EXPECT_EQ(bytes[40], 3);
    EXPECT_EQ(bytes[41], 0xA1);
    EXPECT_EQ(bytes[44], 0xA4);
    EXPECT_EQ(bytes[45], 0xEE) << "wrote past 45 bytes";
}

TEST(PlayerRecordLayout, RoundTripDropsOnlyThePointer)
{
    const PlayerRecord original = FilledPlayer();
    uint8_t bytes[PLAYER_RECORD_SIZE];
    PackPlayerRecord(original, bytes);
    PlayerRecord back{};
    // Starts non-null so that the check below proves unpacking clears the pointer rather than
    // leaving it alone.
    back.netPlayer = reinterpret_cast<NetPlayer*>(0x2000);
    UnpackPlayerRecord(bytes, back);
    EXPECT_EQ(back.netPlayer, nullptr);
    PlayerRecord expected = original;
    expected.netPlayer = nullptr;
    uint8_t again[PLAYER_RECORD_SIZE];
    // Packing the unpacked record again compares all 45 stored bytes at once, without touching
    // struct padding or the pointer, which differ in memory.
    PackPlayerRecord(back, again);
    EXPECT_EQ(std::memcmp(bytes, again, PLAYER_RECORD_SIZE), 0);
    EXPECT_EQ(back.distance, expected.distance);
    EXPECT_EQ(back.strokes, expected.strokes);
    EXPECT_EQ(back.flags, expected.flags);
}

namespace {

GolferProfile FilledGolfer()
{
    GolferProfile g{};
    g.seasonMoney = 0x01020304;
    g.careerMoney = 0xF0E0D0C0;
    std::strcpy(g.name, "Ada Quill");
    g.category = CATEGORY_PROFESSIONAL;
    // The high byte is the index plus one and the low byte the index, so each word names its own
    // place: index 6 gives 0x706.
    for (int i = 0; i < GOLFER_STATISTICS_COUNT; ++i)
        g.*GOLFER_STATISTICS[i] = static_cast<uint16_t>(0x100 * (i + 1) + i);
    g.caddieOn = 1;
    g.shortGameClub = 16;
    // The fourteen clubs run from 3 to 16, so the first and last bag bytes can be told apart.
    for (int i = 0; i < GOLFER_BAG_SIZE; ++i)
        g.bag[i] = static_cast<uint8_t>(i + 3);
    g.spare[0] = 0x51;
    g.spare[2] = 0x53;
    g.rank = 77;
    g.playerClass = 3;
    g.handicap = -5;
    g.viewScript = 11;
    g.swingMethod = 2;
    for (int i = 0; i < HOLE_COUNT; ++i)
        g.holeScores[i] = static_cast<uint8_t>(i + 1);
    g.lookBits = 0xD7;
    g.textureBits = 0x0E;
    g.teeOrder = -3;
    g.namePhrase = 0xBEEF;
    // The index sits in the upper half and 7 in the lower: entry 15 becomes 0xF0007.
    for (int i = 0; i < GOLFER_LOOK_COUNT; ++i)
        g.looks[i] = 0x10000u * static_cast<uint32_t>(i) + 7u;
    g.practiceSetting = 0.12f;
    return g;
}

}  // namespace

TEST(GolferProfileLayout, EveryFieldAtItsOffset)
{
    std::vector<uint8_t> b(GOLFER_PROFILE_SIZE + 1, 0xEE);
    PackGolferProfile(FilledGolfer(), b.data());
    EXPECT_EQ(ReadU32(&b[0]), 0x01020304u);
    EXPECT_EQ(ReadU32(&b[4]), 0xF0E0D0C0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[8]), "Ada Quill");
    // The name field takes bytes 8 to 25, 18 in all, so the category follows at 26.
    EXPECT_EQ(b[26], 2);
    // The statistics are 16-bit words packed in table order from byte 27, an odd address, so they
    // are read bytewise and not through a word pointer.
    EXPECT_EQ(ReadU16(&b[27]), 0x100);                 // seasons
    EXPECT_EQ(ReadU16(&b[27 + 2 * 6]), 0x706);         // longestDrive
    EXPECT_EQ(ReadU16(&b[27 + 2 * 8]), 0x908);         // averageScore
    EXPECT_EQ(ReadU16(&b[27 + 2 * 17]), 0x1211);       // previousRank
    EXPECT_EQ(ReadU16(&b[27 + 2 * 21]), 0x1615);       // rankRating, ends at 70
    EXPECT_EQ(b[71], 1);
    EXPECT_EQ(b[72], 16);
    EXPECT_EQ(b[73], 3);
    EXPECT_EQ(b[86], 16);
    EXPECT_EQ(b[87], 0x51);
    EXPECT_EQ(b[89], 0x53);
    EXPECT_EQ(b[90], 77);
    EXPECT_EQ(b[91], 3);
    // A signed byte is stored in two's complement: -5 becomes 0xFB, and the tee order of -3
    // further down becomes 0xFD.
    EXPECT_EQ(b[92], 0xFB);
    EXPECT_EQ(b[93], 11);
    EXPECT_EQ(b[94], 2);
    EXPECT_EQ(b[95], 1);
    EXPECT_EQ(b[112], 18);
    EXPECT_EQ(b[113], 0xD7);
    EXPECT_EQ(b[114], 0x0E);
    EXPECT_EQ(b[115], 0xFD);
    EXPECT_EQ(ReadU16(&b[116]), 0xBEEF);
    EXPECT_EQ(ReadU32(&b[118]), 7u);
    EXPECT_EQ(ReadU32(&b[118 + 4 * 15]), 0xF0007u);
    EXPECT_EQ(ReadU32(&b[182]), 0x3DF5C28Fu);          // 0.12f
    EXPECT_EQ(b[186], 0xEE) << "wrote past 186 bytes";
}

TEST(GolferProfileLayout, RoundTripIsByteExact)
{
    uint8_t bytes[GOLFER_PROFILE_SIZE];
    PackGolferProfile(FilledGolfer(), bytes);
    GolferProfile back{};
    UnpackGolferProfile(bytes, back);
    uint8_t again[GOLFER_PROFILE_SIZE];
    PackGolferProfile(back, again);
    EXPECT_EQ(std::memcmp(bytes, again, GOLFER_PROFILE_SIZE), 0);
    EXPECT_EQ(back.handicap, -5);
    EXPECT_EQ(back.teeOrder, -3);
    EXPECT_FLOAT_EQ(back.practiceSetting, 0.12f);
}

TEST(GolferProfileLayout, UnterminatedNameIsCutAtItsField)
{
    uint8_t bytes[GOLFER_PROFILE_SIZE];
    PackGolferProfile(FilledGolfer(), bytes);
    // Overwrites the whole field, terminator included, so the reader has to supply the end itself.
    // Of the 18 bytes 17 survive as text and the last becomes the NUL.
    std::memset(bytes + GP_NAME, 'x', GOLFER_NAME_SIZE);
    GolferProfile back{};
    UnpackGolferProfile(bytes, back);
    EXPECT_EQ(std::strlen(back.name), 17u);
}

// Slot 0 is caddieOn, slot 1 shortGameClub and slots 2 to 15 the bag, so slot 15 is bag[13]. Reads
// outside 0 to 15 answer CLUB_NONE.
TEST(GolferProfileLayout, ClubAreaSlotsMatchTheFileLayout)
{
    const GolferProfile g = FilledGolfer();
    uint8_t bytes[GOLFER_PROFILE_SIZE];
    PackGolferProfile(g, bytes);
    // A player's club slot indexes the 16 bytes from caddieOn on.
    for (int slot = 0; slot < CLUB_AREA_SLOTS; ++slot)
        EXPECT_EQ(ClubAreaByte(g, slot), bytes[GP_CADDIE_ON + slot]) << slot;
    EXPECT_EQ(ClubAreaByte(g, 16), CLUB_NONE);
    EXPECT_EQ(ClubAreaByte(g, -1), CLUB_NONE);
    GolferProfile h = g;
    SetClubAreaByte(h, 15, CLUB_PUTTER);
    // Slot 16 would be the first spare byte in the packed layout. The write must be ignored, which
    // the comparison of the spare bytes confirms.
    SetClubAreaByte(h, 16, 3);
    EXPECT_EQ(h.bag[13], CLUB_PUTTER);
    EXPECT_EQ(std::memcmp(h.spare, g.spare, sizeof g.spare), 0);
}
