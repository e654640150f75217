// The roster block against a file built byte by byte by the sample-data writer.
#include "tests/session/session_state.h"

#include "media/sound/sound.h"
#include "media/commentary/speech_streamer.h"
#include "media/sound/sound_switches.h"
#include "platform/text/language_texts.h"
#include "platform/core/little_endian.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "simulation/course/course_list.h"
#include "tools/sampledata/settings_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The language and the two sound switches are put back after each test, since loading a block or a
// test itself may change them.
class RosterBlock : public testing::Test {
protected:
    void SetUp() override { ResetSessionState(); }
    void TearDown() override
    {
        LanguageIndex = 0;
        EnableEffects(1);
        EnableSpeech(1);
    }
};

// Packs over a copy of the original, so bytes that packing does not write keep their old value. An
// equal result means every byte that was written matches the one that was read.
std::vector<uint8_t> Repacked(const std::vector<uint8_t>& original)
{
    std::vector<uint8_t> copy = original;
    PackRosterBlock(copy.data());
    return copy;
}

}  // namespace

TEST_F(RosterBlock, HandBuiltFileRoundTripsByteForByte)
{
    SampleSettings s;
    s.gameType = 4;
    s.playerCount = 3;
    s.humanPlayers = 2;
    s.courseNumber = 3;
    s.holeNumber = 9;
    // Option words are addressed by their place in the stored table; the checks after loading show
    // which named option each one reaches.
    s.optionWords[13] = 4;  // mulligans
    s.optionWords[8] = 2;   // weather
    s.computerPlayers = 2;
    s.optionSlots[2] = 12;
    s.slots[3] = 40;
    // Seventeen letters and the NUL exactly fill the name field. Created name 1 belongs to golfer
    // 85, as the four created golfers start at 84.
    s.createdNames[1] = "Seventeen Letters";
    std::vector<uint8_t> bytes = SampleSettingsBytes(s);
    // Reserved parts must come back as they were read.
    bytes[4] = 0x11;
    bytes[39] = 0x22;
    WriteI16(&bytes[RB_RESERVED_WORDS], -4);
    WriteI16(&bytes[RB_RESERVED_WORDS + 2], 0x1234);
    // Stops the test here if the hand-built bytes are refused, since the later checks would then
    // mean nothing.
    ASSERT_TRUE(ValidateRosterBlock(bytes.data(), nullptr));
    UnpackRosterBlock(bytes.data());

    EXPECT_EQ(GameType, 4);
    EXPECT_EQ(PlayerCount, 3);
    EXPECT_EQ(HumanPlayerCount, 2);
    EXPECT_EQ(CourseNumber, 3);
    EXPECT_EQ(HoleNumber, 9);
    EXPECT_EQ(GameOptions.mulliganOption, 4);
    EXPECT_EQ(GameOptions.weatherKind, 2);
    EXPECT_EQ(GameOptions.movieVolume, 2500);
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 2);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[2], 12);
    EXPECT_EQ(SlotGolfers[3], 40);
    EXPECT_STREQ(GolferRoster[85].name, "Seventeen Letters");
    EXPECT_EQ(GolferRoster[10].handicap, 0);
    EXPECT_EQ(GolferRoster[70].handicap, 12);
    EXPECT_EQ(GolferRoster[70].playerClass, 3);
    EXPECT_EQ(GolferRoster[5].seasonMoney, 55000u);
    EXPECT_EQ(GolferRoster[7].teeOrder, 3);
    EXPECT_FLOAT_EQ(GolferRoster[86].practiceSetting, 0.12f);
    EXPECT_EQ(GolferRoster[86].bag[13], 18);
    // For a created golfer bits 2 and 3 of the texture byte come from the file, unlike those of a
    // built-in golfer.
    EXPECT_EQ((GolferRoster[86].textureBits >> 2) & 3, 3);
    EXPECT_EQ(GolferRoster[86].viewScript, 11);
    EXPECT_EQ(CreatedAmateurCount, 4);
    EXPECT_EQ(CreatedProCount, 0);

    EXPECT_EQ(Repacked(bytes), bytes);
}

// The file's status byte and packed look byte are spread over lookBits and textureBits. The status
// goes to the low four bits (-2 becomes 0x0E), the lowest look bit to 0x10, the variant to 0xC0,
// and the texture set to the low two bits of textureBits.
TEST_F(RosterBlock, LookAndTextureBitsAndTheirUnusedBits)
{
    std::vector<uint8_t> bytes = SampleSettingsBytes(SampleSettings{});
    uint8_t* record = &bytes[SAMPLE_GOLFERS_OFFSET + (20 * SAMPLE_GOLFER_RECORD_SIZE)];
    record[58] = 0xFE;                   // status -2, sign-extended
    record[59] = 0xE0 | 0x18 | 0x06 | 1; // unused bits set, texture set 3, variant 3, male
    // Values already in memory show what loading replaces and what it keeps.
    GolferRoster[20].lookBits = LOOK_BIT5;
    GolferRoster[20].textureBits = 0x0C;
    UnpackRosterBlock(bytes.data());
    EXPECT_EQ(GolferRoster[20].lookBits, 0x0E | 0x10 | 0xC0) << "bit 5 is cleared on load";
    EXPECT_EQ(GolferRoster[20].textureBits, 0x0C | 0x03) << "bits 2-3 of a built-in golfer stay";
    // Packing writes the status sign-extended and keeps the buffer's unused bits.
    EXPECT_EQ(Repacked(bytes), bytes);
    // Bit 3 is the sign of the status, so 0x07 is stored as it is, whereas 0x0E was stored as
    // 0xFE. The variant and lowest bits are now clear, while the texture set and the unused bits
    // stay.
    GolferRoster[20].lookBits = 0x07;
    std::vector<uint8_t> packed = Repacked(bytes);
    EXPECT_EQ(packed[SAMPLE_GOLFERS_OFFSET + (20 * SAMPLE_GOLFER_RECORD_SIZE) + 58], 0x07);
    EXPECT_EQ(packed[SAMPLE_GOLFERS_OFFSET + (20 * SAMPLE_GOLFER_RECORD_SIZE) + 59], 0xE0 | 0x18);
}

TEST_F(RosterBlock, NibblesAreSignedWhereTheyMustBe)
{
    GameType = GameTypeTour;
    PlayerCount = 2;
    CompetitionState.TourEvent = -1;
    CompetitionState.ChampionshipStage = 1;
    std::vector<uint8_t> bytes(ROSTER_BLOCK_SIZE, 0);
    PackRosterBlock(bytes.data());
    // The player count 2 is in the high half and the game type in the low half.
    EXPECT_EQ(bytes[0], 0x27);
    // The stage 1 is in the high half and the event in the low half, where -1 becomes 0xF.
    EXPECT_EQ(bytes[3], 0x1F) << "the invitational is stored as 15";
    // Changed first, so that -1 can only come back from the block. Reading the four bits without
    // their sign would give 15.
    CompetitionState.TourEvent = 0;
    UnpackRosterBlock(bytes.data());
    EXPECT_EQ(CompetitionState.TourEvent, -1);
    EXPECT_EQ(CompetitionState.ChampionshipStage, 1);
}

TEST_F(RosterBlock, CreatedProfessionalsAreCounted)
{
    std::vector<uint8_t> bytes = SampleSettingsBytes(SampleSettings{});
    // Byte 10 of a golfer's record is the category, and 2 marks a professional. Two of the four
    // created golfers are changed, so two amateurs remain.
    bytes[SAMPLE_GOLFERS_OFFSET + (85 * SAMPLE_GOLFER_RECORD_SIZE) + 10] = 2;
    bytes[SAMPLE_GOLFERS_OFFSET + (87 * SAMPLE_GOLFER_RECORD_SIZE) + 10] = 2;
    UnpackRosterBlock(bytes.data());
    EXPECT_EQ(CreatedProCount, 2);
    EXPECT_EQ(CreatedAmateurCount, 2);
}

TEST_F(RosterBlock, UnstoredWordsAndTheCommentatorByLanguage)
{
    GameOptions.spareWord = 77;
    GameOptions.practiceReturn = 1;
    GameOptions.commentator = 1;
    // A filler pattern makes untouched bytes visible. Words 17 and 29 have their place in the
    // table, yet packing leaves both alone.
    std::vector<uint8_t> bytes(ROSTER_BLOCK_SIZE, 0xAB);
    PackRosterBlock(bytes.data());
    EXPECT_EQ(ReadU16(&bytes[RB_OPTION_WORDS + (2 * 17)]), 0xABAB) << "spareWord is not stored";
    EXPECT_EQ(ReadU16(&bytes[RB_OPTION_WORDS + (2 * 29)]), 0xABAB) << "practiceReturn is not stored";
    EXPECT_EQ(ReadI16(&bytes[RB_OPTION_WORDS + (2 * 18)]), 1);
    EXPECT_EQ(ReadU32(&bytes[11534]), 0xABABABABu) << "unused bytes keep the buffer's";

    // The same commentator value 1 is stored as 0 once the language is not 0.
    LanguageIndex = 1;
    PackRosterBlock(bytes.data());
    EXPECT_EQ(ReadI16(&bytes[RB_OPTION_WORDS + (2 * 18)]), 0);
    // Puts 1 back in the block, so every case below loads the same stored word and only the
    // language differs.
    WriteI16(&bytes[RB_OPTION_WORDS + (2 * 18)], 1);
    // Language 0 takes the stored 1, languages 1 and 2 get their own values 7 and 8, and language
    // 3 keeps the 2 that was there before.
    struct { int language; int before; int after; } cases[] = {{0, 2, 1}, {1, 2, 7}, {2, 2, 8}, {3, 2, 2}};
    for (auto c : cases) {
        LanguageIndex = static_cast<uint8_t>(c.language);
        GameOptions.commentator = static_cast<int16_t>(c.before);
        UnpackRosterBlock(bytes.data());
        EXPECT_EQ(GameOptions.commentator, c.after) << "language " << c.language;
    }
    // Loading must not copy the 0xABAB filler over the two words that are not stored.
    EXPECT_EQ(GameOptions.spareWord, 77);
    EXPECT_EQ(GameOptions.practiceReturn, 1);
}

TEST_F(RosterBlock, LoadingSwitchesEffectsAndSpeech)
{
    // The effects switch lives in the sound system's flags.
    SoundSystem sound{};
    SpeechStreamer speech{};
    sound.speech = &speech;
    TheSoundSystem = &sound;
    SampleSettings s;
    s.optionWords[7] = 0;   // effectsOn
    // The word is not zero but its low byte is, so speech must go off.
    s.optionWords[1] = 0x100;  // speechVolume: its low byte switches speech
    UnpackRosterBlock(SampleSettingsBytes(s).data());
    EXPECT_EQ(EffectsEnabled(), 0);
    EXPECT_EQ(speech.flags.load() & SPEECH_ENABLED, 0);
    s.optionWords[7] = 1;
    // 200 would be negative as a signed byte, so this also rules out a test for values above zero.
    s.optionWords[1] = 200;
    UnpackRosterBlock(SampleSettingsBytes(s).data());
    EXPECT_EQ(EffectsEnabled(), 1);
    EXPECT_NE(speech.flags.load() & SPEECH_ENABLED, 0) << "200 speaks";
    // The sound objects live on this test's stack, so the global must let go of them before they
    // vanish.
    TheSoundSystem = nullptr;
}

TEST_F(RosterBlock, UnterminatedCreatedNameIsCut)
{
    std::vector<uint8_t> bytes = SampleSettingsBytes(SampleSettings{});
    // Fills all four name fields without one terminator. Each name must still end inside its own
    // field and not run on into the next.
    std::memset(&bytes[RB_CREATED_NAMES], 'z', 4 * GOLFER_NAME_SIZE);
    UnpackRosterBlock(bytes.data());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(std::strlen(GolferRoster[84 + c].name), 17u);
}
