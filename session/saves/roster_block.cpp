/*
 * Moves the roster, the player slots, the game options and the choice of course and hole between
 * the game's globals and a save block. Golfer records cover the whole roster, while names, clubs,
 * models, view scripts and swing methods are stored in separate areas for the created golfers
 * only. Validation must pass before unpacking, which indexes the roster by the block's own counts.
 * Reserved bytes travel through g_reserved, from the last block unpacked to the next one packed.
 */
#include "session/saves/roster_block.h"

#include "media/commentary/speech_streamer.h"
#include "media/sound/sound_switches.h"
#include "platform/text/language_texts.h"
#include "platform/core/little_endian.h"
#include "session/saves/block_checks.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Bytes the format reserves; whatever the last load brought is written back.
struct ReservedParts {
    // The sizes come from the gaps between offsets, so the arrays follow the layout when an offset
    // moves.
    uint8_t bytes[RB_RESERVED_BLOCKS - RB_RESERVED_BYTES];
    uint8_t blocks[RB_GOLFERS - RB_RESERVED_BLOCKS];
    int16_t words[2];
};
// Starts as zeros, so a block packed before one is unpacked has zeros in the reserved places.
ReservedParts g_reserved{};

// Offsets within one golfer's record. They must agree with the tables that fill the spans: the 44
// bytes from 11 to 55 have room for 22 statistics of two bytes, the 64 from 60 to 124 for 16 looks
// of four.
constexpr int GR_TEE_ORDER = 0;
constexpr int GR_SEASON_MONEY = 2;
constexpr int GR_CAREER_MONEY = 6;
constexpr int GR_CATEGORY = 10;
constexpr int GR_STATISTICS = 11;
constexpr int GR_RANK = 55;
constexpr int GR_PLAYER_CLASS = 56;
constexpr int GR_HANDICAP = 57;
constexpr int GR_STATUS = 58;
constexpr int GR_MODEL_BITS = 59;
constexpr int GR_LOOKS = 60;
constexpr int GR_PRACTICE_SETTING = 124;

constexpr int MAX_MULLIGAN_OPTION = 5;
constexpr int MAX_WEATHER_OPTION = 2;
constexpr int LAST_TOUR_EVENT = 3;
constexpr int LAST_CHAMPIONSHIP_STAGE = 1;

// The index is not checked and must be below ROSTER_SIZE. The const overload serves the readers.
uint8_t* GolferRecordAt(uint8_t* block, int golfer)
{
    return block + RB_GOLFERS + (golfer * GOLFER_RECORD_SIZE);
}

const uint8_t* GolferRecordAt(const uint8_t* block, int golfer)
{
    return block + RB_GOLFERS + (golfer * GOLFER_RECORD_SIZE);
}

// Writes the part that built-in and created golfers have in common. UnpackGolferRecord reads the
// same places, so the two have to change together.
void PackGolferRecord(const GolferProfile& g, uint8_t* r)
{
    WriteI16(r + GR_TEE_ORDER, g.teeOrder);
    WriteU32(r + GR_SEASON_MONEY, g.seasonMoney);
    WriteU32(r + GR_CAREER_MONEY, g.careerMoney);
    r[GR_CATEGORY] = g.category;
    // The order of the member-pointer table is the order in the save. Moving an entry would load
    // existing saves into the wrong statistics.
    for (int i = 0; i < GOLFER_STATISTICS_COUNT; ++i)
        WriteU16(r + GR_STATISTICS + (2 * i), g.*GOLFER_STATISTICS[i]);
    r[GR_RANK] = g.rank;
    r[GR_PLAYER_CLASS] = g.playerClass;
    r[GR_HANDICAP] = static_cast<uint8_t>(g.handicap);
    // The low nibble is stored sign-extended, so 0x9 becomes 0xF9; the status mask drops the extra
    // bits on reading.
    r[GR_STATUS] = static_cast<uint8_t>(SignedNibble(g.lookBits));
    // Gathers bit 4 and bits 6-7 of lookBits and the texture set into five bits; the top three
    // keep what the buffer held. For lookBits 0x93 and texture set 1 over a zeroed byte: 1 from
    // bit 4, 2 << 1 = 4 from bits 6-7, and 1 << 3 = 8, together 0x0D.
    r[GR_MODEL_BITS] = static_cast<uint8_t>((r[GR_MODEL_BITS] & 0xE0) | ((g.lookBits >> 4) & 0x01) |
                                            (((g.lookBits >> 6) & 0x03) << 1) |
                                            ((g.textureBits & TEXTURE_SET_MASK) << 3));
    for (int i = 0; i < GOLFER_LOOK_COUNT; ++i)
        WriteU32(r + GR_LOOKS + (4 * i), g.looks[i]);
    // The float travels as its bit pattern, so it is not rounded on the way.
    WriteU32(r + GR_PRACTICE_SETTING, FloatBits(g.practiceSetting));
}

void UnpackGolferRecord(const uint8_t* r, GolferProfile& g)
{
    // The tee order takes 16 bits in the record but is kept in 8.
    g.teeOrder = static_cast<int8_t>(ReadI16(r + GR_TEE_ORDER));
    g.seasonMoney = ReadU32(r + GR_SEASON_MONEY);
    g.careerMoney = ReadU32(r + GR_CAREER_MONEY);
    g.category = r[GR_CATEGORY];
    for (int i = 0; i < GOLFER_STATISTICS_COUNT; ++i)
        g.*GOLFER_STATISTICS[i] = ReadU16(r + GR_STATISTICS + (2 * i));
    g.rank = r[GR_RANK];
    g.playerClass = r[GR_PLAYER_CLASS];
    g.handicap = static_cast<int8_t>(r[GR_HANDICAP]);
    const uint8_t bits = r[GR_MODEL_BITS];
    // Reverses the packing: 0x0D with a status of 3 gives 0x03, 0x10 and 0x80, together 0x93
    // again.
    g.lookBits = static_cast<uint8_t>((r[GR_STATUS] & LOOK_STATUS_MASK) | ((bits & 0x01) << 4) |
                                      (((bits >> 1) & 0x03) << 6));
    // Only the set bits are replaced. UnpackRosterBlock has by then put the created golfers' model
    // into the other bits, and a plain assignment would wipe it out.
    g.textureBits = static_cast<uint8_t>((g.textureBits & ~TEXTURE_SET_MASK) | ((bits >> 3) & 0x03));
    for (int i = 0; i < GOLFER_LOOK_COUNT; ++i)
        g.looks[i] = ReadU32(r + GR_LOOKS + (4 * i));
    g.practiceSetting = FloatFromBits(ReadU32(r + GR_PRACTICE_SETTING));
}

// The two words left out keep their place in the layout, so the indices after them do not shift.
// Packing leaves their bytes alone, and unpacking leaves the running options alone.
bool StoredOptionWord(int i)
{
    return i != OPTION_WORD_SPARE && i != OPTION_WORD_PRACTICE_RETURN;
}

int16_t OptionWordAt(const uint8_t* block, int i)
{
    return ReadI16(block + RB_OPTION_WORDS + (2 * i));
}

// The empty mark is accepted beside real roster numbers, so a slot need not be filled.
bool ValidSlotGolfer(int golfer)
{
    return (golfer >= 0 && golfer < ROSTER_SIZE) || golfer == EMPTY_SLOT;
}

}  // namespace

// Some bits are never written, such as the two skipped option words and the top of the model byte.
// They keep the buffer's content, so the caller should pass a buffer whose content is known.
void PackRosterBlock(uint8_t* b)
{
    // Type 1 with 4 players is stored as 0x41.
    b[RB_TYPE_AND_PLAYERS] = static_cast<uint8_t>((GameType & 0x0F) | ((PlayerCount & 0x0F) << 4));
    b[RB_AMATEUR_COUNT] = static_cast<uint8_t>(BuiltInAmateurCount);
    b[RB_PRO_COUNT] = static_cast<uint8_t>(BuiltInProCount);
    // Here the tour event is the low nibble, the reverse of the golfer file: event -1 with stage 1
    // gives 0x1F.
    b[RB_EVENT_AND_STAGE] = static_cast<uint8_t>((CompetitionState.TourEvent & 0x0F) |
                                                 ((CompetitionState.ChampionshipStage & 0x0F) << 4));
    std::memcpy(b + RB_RESERVED_BYTES, g_reserved.bytes, sizeof g_reserved.bytes);
    std::memcpy(b + RB_RESERVED_BLOCKS, g_reserved.blocks, sizeof g_reserved.blocks);

    for (int i = 0; i < ROSTER_SIZE; ++i)
        PackGolferRecord(GolferRoster[i], GolferRecordAt(b, i));

    const int first = FirstCreatedGolfer();
    for (int c = 0; c < CREATED_GOLFER_COUNT; ++c) {
        const int index = first + c;
        // Passes over a created golfer whose index falls outside the roster; his bytes in the
        // block stay as they were.
        if (index < 0 || index >= ROSTER_SIZE)
            continue;
        const GolferProfile& g = GolferRoster[index];
        std::memcpy(b + RB_CREATED_NAMES + (c * GOLFER_NAME_SIZE), g.name, GOLFER_NAME_SIZE);
        // The order within these bytes is caddie flag, short-game club, bag, spare. Validation and
        // unpacking count on the bag starting at byte 2.
        uint8_t* clubs = b + RB_CREATED_CLUBS + (c * CREATED_CLUB_BYTES);
        clubs[0] = g.caddieOn;
        clubs[1] = g.shortGameClub;
        std::memcpy(clubs + 2, g.bag, GOLFER_BAG_SIZE);
        std::memcpy(clubs + 2 + GOLFER_BAG_SIZE, g.spare, sizeof g.spare);
        // The model is bits 2-3 of textureBits; the texture set went into the golfer record.
        b[RB_CREATED_MODELS + c] = static_cast<uint8_t>((g.textureBits >> 2) & 0x03);
        b[RB_CREATED_VIEW_SCRIPTS + c] = g.viewScript;
        b[RB_CREATED_SWING_METHODS + c] = g.swingMethod;
    }

    for (int i = 0; i < OPTION_WORD_COUNT; ++i) {
        if (!StoredOptionWord(i))
            continue;
        int16_t value = GameOptions.*OPTION_WORDS[i];
        // The commentator choice is kept only under language 0. Under another language 0 is saved,
        // and unpacking picks the commentator again from the language in use at that time.
        if (i == OPTION_WORD_COMMENTATOR && LanguageIndex != 0)
            value = 0;
        WriteI16(b + RB_OPTION_WORDS + (2 * i), value);
    }
    WriteI16(b + RB_COMPUTER_PLAYERS, GameOptions.ComputerPlayerCount);
    for (int k = 0; k < MAX_PLAYERS; ++k) {
        WriteI16(b + RB_OPTION_SLOT_GOLFERS + (2 * k), GameOptions.OptionSlotGolfers[k]);
        WriteI16(b + RB_SLOT_GOLFERS + (2 * k), SlotGolfers[k]);
    }
    WriteI16(b + RB_RESERVED_WORDS, g_reserved.words[0]);
    WriteI16(b + RB_RESERVED_WORDS + 2, g_reserved.words[1]);
    b[RB_HUMAN_PLAYERS] = static_cast<uint8_t>(HumanPlayerCount);
    b[RB_HOLE_NUMBER] = HoleNumber;
    b[RB_COURSE_NUMBER] = CourseNumber;
}

// Reads the bytes and the installed course list and changes nothing, so a refusal leaves the
// running game alone. The lower limit for human players is the caller's choice. As the course list
// takes part, the same block can pass with one set of courses and fail with another.
int ValidateRosterBlock(const uint8_t* b, std::string* why, int minimumHumans)
{
    const int gameType = b[RB_TYPE_AND_PLAYERS] & 0x0F;
    if (gameType >= GAME_TYPE_COUNT)
        return RefuseValue(why, "the game type %d is unknown", gameType);
    // Sign-extended, so a nibble of 15 is refused as -1.
    const int playerCount = SignedNibble(b[RB_TYPE_AND_PLAYERS] >> 4);
    if (playerCount < 0 || playerCount > MAX_PLAYERS)
        return RefuseValue(why, "the player count %d is not 0 to 4", playerCount);
    // The signs are tested apart from the sum, because 90 and -6 would add up to 84 as well.
    const int amateurs = static_cast<int8_t>(b[RB_AMATEUR_COUNT]);
    const int pros = static_cast<int8_t>(b[RB_PRO_COUNT]);
    // The created golfers follow the built-in ones and must end where the roster ends.
    if (amateurs < 0 || pros < 0 || pros + amateurs != ROSTER_SIZE - CREATED_GOLFER_COUNT)
        return RefuseValue(why, "the built-in golfer counts add up to %d instead of 84", pros + amateurs);
    const int tourEvent = SignedNibble(b[RB_EVENT_AND_STAGE]);
    if (tourEvent < -1 || tourEvent > LAST_TOUR_EVENT)
        return RefuseValue(why, "the tour event %d is not -1 to 3", tourEvent);
    const int stage = b[RB_EVENT_AND_STAGE] >> 4;
    if (stage > LAST_CHAMPIONSHIP_STAGE)
        return RefuseValue(why, "the championship event %d is not 0 or 1", stage);
    for (int c = 0; c < CREATED_GOLFER_COUNT; ++c) {
        if (b[RB_CREATED_VIEW_SCRIPTS + c] > LAST_VIEW_SCRIPT)
            return RefuseValue(why, "a golfer's view script %d is not 0 to 27", b[RB_CREATED_VIEW_SCRIPTS + c]);
        if (b[RB_CREATED_SWING_METHODS + c] > LAST_SWING_METHOD)
            return RefuseValue(why, "a golfer's swing method %d is not 0 to 3", b[RB_CREATED_SWING_METHODS + c]);
    }
    const int humans = static_cast<int8_t>(b[RB_HUMAN_PLAYERS]);
    if (humans < minimumHumans || humans > MAX_PLAYERS)
        return RefuseValue(why, "the number of human players %d is not 1 to 4", humans);
    // The slots and the players are four: humans and computers together fill them.
    const int computers = ReadI16(b + RB_COMPUTER_PLAYERS);
    // With 3 humans, 1 computer player passes and 2 are refused.
    if (computers < 0 || computers > MAX_PLAYERS - humans)
        return RefuseValue(why, "the number of computer players %d does not fit the four slots", computers);
    for (int k = 0; k < MAX_PLAYERS; ++k) {
        const int optionSlot = ReadI16(b + RB_OPTION_SLOT_GOLFERS + (2 * k));
        if (!ValidSlotGolfer(optionSlot))
            return RefuseValue(why, "a player slot names the golfer %d, who does not exist", optionSlot);
        const int slot = ReadI16(b + RB_SLOT_GOLFERS + (2 * k));
        if (!ValidSlotGolfer(slot))
            return RefuseValue(why, "a player slot names the golfer %d, who does not exist", slot);
    }
    const int hole = b[RB_HOLE_NUMBER];
    if (hole >= HOLE_COUNT)
        return RefuseValue(why, "the hole number %d is not 0 to 17", hole);
    const int courseNumber = b[RB_COURSE_NUMBER];
    if (Courses) {
        // Selecting a course or hole the list lacks would end the program.
        const Course* course = CourseListFind(Courses, static_cast<uint32_t>(courseNumber));
        if (!course)
            return RefuseValue(why, "the course number %d is not installed", courseNumber);
        // Holes count from 0: on a course of 9 holes, 8 passes and 9 is refused.
        if (static_cast<uint32_t>(hole) >= course->holeCount)
            return RefuseValue(why, "the hole number %d is past the course's last hole", hole);
    } else if (courseNumber == 0) {
        // With no course list there is nothing to look the number up in, so only 0 can be ruled
        // out.
        return RefuseValue(why, "the course number %d does not exist", courseNumber);
    }
    const int mulligans = OptionWordAt(b, OPTION_WORD_MULLIGAN);
    if (mulligans < 0 || mulligans > MAX_MULLIGAN_OPTION)
        return RefuseValue(why, "the mulligan option %d is not 0 to 5", mulligans);
    for (int i : {OPTION_WORD_WEATHER_KIND, OPTION_WORD_WIND}) {
        const int weather = OptionWordAt(b, i);
        if (weather < 0 || weather > MAX_WEATHER_OPTION)
            return RefuseValue(why, "a weather option %d is not 0 to 2", weather);
    }
    // Built-in golfers are checked too, since unpacking overwrites the records of the whole
    // roster.
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        const uint8_t* r = GolferRecordAt(b, i);
        const int handicap = static_cast<int8_t>(r[GR_HANDICAP]);
        if (handicap < 0 || handicap > MAX_HANDICAP)
            return RefuseValue(why, "a golfer's handicap %d is not 0 to 28", handicap);
        if (r[GR_PLAYER_CLASS] > MAX_PLAYER_CLASS)
            return RefuseValue(why, "a golfer's class %d is not 0 to 4", r[GR_PLAYER_CLASS]);
    }
    for (int c = 0; c < CREATED_GOLFER_COUNT; ++c) {
        const uint8_t* clubs = b + RB_CREATED_CLUBS + (c * CREATED_CLUB_BYTES);
        if (!ValidClubId(clubs[1], false))
            return RefuseValue(why, "a golfer's short-game club %d does not exist", clubs[1]);
        for (int s = 0; s < GOLFER_BAG_SIZE; ++s)
            if (!ValidClubId(clubs[2 + s], true))
                return RefuseValue(why, "a golfer's bag holds the club %d, which does not exist", clubs[2 + s]);
    }
    return 1;
}

// Indexes the created golfers without the range test that packing has. It relies on validation
// having shown that the built-in counts leave exactly the created golfers' places at the roster's
// end.
void UnpackRosterBlock(const uint8_t* b)
{
    PlayerCount = static_cast<int16_t>(SignedNibble(b[RB_TYPE_AND_PLAYERS] >> 4));
    GameType = static_cast<uint8_t>(b[RB_TYPE_AND_PLAYERS] & 0x0F);
    BuiltInAmateurCount = static_cast<int8_t>(b[RB_AMATEUR_COUNT]);
    BuiltInProCount = static_cast<int8_t>(b[RB_PRO_COUNT]);
    // Cleared here and counted up again in the roster loop below.
    CreatedProCount = 0;
    CreatedAmateurCount = 0;
    CompetitionState.TourEvent = static_cast<int8_t>(SignedNibble(b[RB_EVENT_AND_STAGE]));
    CompetitionState.ChampionshipStage = static_cast<uint8_t>(b[RB_EVENT_AND_STAGE] >> 4);
    std::memcpy(g_reserved.bytes, b + RB_RESERVED_BYTES, sizeof g_reserved.bytes);
    std::memcpy(g_reserved.blocks, b + RB_RESERVED_BLOCKS, sizeof g_reserved.blocks);

    // Has to come after the built-in counts are restored, because the created golfers start right
    // behind the built-in ones. With the previous game's counts the names and clubs could land on
    // the wrong golfers.
    const int first = FirstCreatedGolfer();
    for (int c = 0; c < CREATED_GOLFER_COUNT; ++c) {
        GolferProfile& g = GolferRoster[first + c];
        std::memcpy(g.name, b + RB_CREATED_NAMES + (c * GOLFER_NAME_SIZE), GOLFER_NAME_SIZE);
        // Ends a name that fills the field completely, at the cost of its last character.
        g.name[GOLFER_NAME_SIZE - 1] = '\0';
        const uint8_t* clubs = b + RB_CREATED_CLUBS + (c * CREATED_CLUB_BYTES);
        g.caddieOn = clubs[0];
        g.shortGameClub = clubs[1];
        std::memcpy(g.bag, clubs + 2, GOLFER_BAG_SIZE);
        std::memcpy(g.spare, clubs + 2 + GOLFER_BAG_SIZE, sizeof g.spare);
        // Replaces the model bits alone, leaving the texture set to the golfer record.
        g.textureBits = static_cast<uint8_t>((g.textureBits & ~TEXTURE_MODEL_MASK) |
                                             ((b[RB_CREATED_MODELS + c] & 0x03) << 2));
        g.viewScript = b[RB_CREATED_VIEW_SCRIPTS + c];
        g.swingMethod = b[RB_CREATED_SWING_METHODS + c];
    }

    for (int i = 0; i < ROSTER_SIZE; ++i) {
        // The record comes first because the count below goes by the category it brings in.
        UnpackGolferRecord(GolferRecordAt(b, i), GolferRoster[i]);
        if (i >= first) {
            if (GolferRoster[i].category == CATEGORY_PROFESSIONAL)
                ++CreatedProCount;
            else
                ++CreatedAmateurCount;
        }
    }

    for (int i = 0; i < OPTION_WORD_COUNT; ++i) {
        if (!StoredOptionWord(i))
            continue;
        int16_t value = OptionWordAt(b, i);
        // Languages 1 and 2 have a fixed commentator, 7 and 8, whatever the block says. Under a
        // language above 2 the current choice stays, and only language 0 takes the saved word. A
        // game saved under language 1 thus holds 0 and gets 7 back when loaded under language 1.
        if (i == OPTION_WORD_COMMENTATOR) {
            if (LanguageIndex == 1)
                value = 7;
            else if (LanguageIndex == 2)
                value = 8;
            else if (LanguageIndex != 0)
                value = GameOptions.commentator;
        }
        GameOptions.*OPTION_WORDS[i] = value;
        // These two options also have to reach the speech and effects switches; storing the value
        // alone would leave the switches as they were. They are recognised by their member
        // pointer, so the test holds even if the table's order changes.
        if (OPTION_WORDS[i] == &GameOptionsRecord::speechVolume)
            EnableSpeech(value & 0xFF);
        else if (OPTION_WORDS[i] == &GameOptionsRecord::effectsOn)
            EnableEffects(value & 0xFF);
    }
    GameOptions.ComputerPlayerCount = ReadI16(b + RB_COMPUTER_PLAYERS);
    for (int k = 0; k < MAX_PLAYERS; ++k) {
        GameOptions.OptionSlotGolfers[k] = ReadI16(b + RB_OPTION_SLOT_GOLFERS + (2 * k));
        SlotGolfers[k] = ReadI16(b + RB_SLOT_GOLFERS + (2 * k));
    }
    g_reserved.words[0] = ReadI16(b + RB_RESERVED_WORDS);
    g_reserved.words[1] = ReadI16(b + RB_RESERVED_WORDS + 2);
    HumanPlayerCount = static_cast<int8_t>(b[RB_HUMAN_PLAYERS]);
    CourseNumber = b[RB_COURSE_NUMBER];
    HoleNumber = b[RB_HOLE_NUMBER];
}

// Call this to keep the reserved bytes of an earlier load out of the next save, which then has
// zeros there.
void ResetRosterBlockReserved()
{
    g_reserved = ReservedParts{};
}
