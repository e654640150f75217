#include "tools/sampledata/save_files.h"

#include "tools/sampledata/byte_fields.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/settings_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

constexpr int ROUND = 11589;        // the round block's offset in a game file
constexpr int COMPETITION = 11958;  // the competition block's
constexpr int RECORD = 45;
constexpr int HUMAN = 84;
constexpr int PARTNER = 17;
constexpr int SAMPLE_HOLE = 2;      // 0-based: the course's third hole

struct Ball {
    int x;
    int z;
};

struct SamplePlayer {
    int golfer;
    Ball ball;
    int strokes;
    int lastShotYards;
    int clubSlot;
    uint8_t flags;
    int score;
};

int32_t DistanceToPin(Ball ball, Ball pin)
{
    const double dx = ball.x - pin.x;
    const double dz = ball.z - pin.z;
    return static_cast<int32_t>(std::floor(std::sqrt((dx * dx) + (dz * dz))) * 2560.0 / 440.0);
}

Ball At(DesignPoint p)
{
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
}

// A point part of the way along the hole's centre line from the tee.
Ball AlongRoute(const HoleDesign& d, double fraction)
{
    const DesignPoint from = d.proTee;
    const DesignPoint to = d.green;
    return At({from.x + ((to.x - from.x) * fraction), from.z + ((to.z - from.z) * fraction)});
}

void PutRecord(std::vector<uint8_t>& b, int i, const SamplePlayer& p, Ball pin)
{
    const int r = ROUND + 12 + (RECORD * i);
    const int32_t distance = DistanceToPin(p.ball, pin);
    Put16(b, r + 0, static_cast<uint16_t>(p.score));
    Put16(b, r + 2, 0);  // waypoint
    Put16(b, r + 4, static_cast<uint16_t>(p.ball.x));
    Put16(b, r + 6, static_cast<uint16_t>(p.ball.z));
    b[r + 8] = 0;        // lie
    Put32(b, r + 9, static_cast<uint32_t>(distance + (p.strokes ? 256 * p.lastShotYards : 0)));
    Put32(b, r + 13, static_cast<uint32_t>(distance));
    Put32(b, r + 17, static_cast<uint32_t>(256 * p.lastShotYards));
    Put32(b, r + 21, 0);  // skins money
    b[r + 25] = static_cast<uint8_t>(p.golfer);
    b[r + 26] = static_cast<uint8_t>(p.clubSlot);
    Put32(b, r + 27, static_cast<uint32_t>(p.strokes));
    b[r + 31] = 0;        // camera mode
    b[r + 32] = p.flags;
    b[r + 33] = 0;        // no mulligans
}

// The two players' records and their golfers' scores on the holes already played.
void PutPlayers(std::vector<uint8_t>& b, const SamplePlayer (&players)[2], const int (&scores)[2][2])
{
    const HoleDesign& design = SampleCourses()[0].holes[SAMPLE_HOLE].design;
    const Ball pin = At(design.pins.empty() ? design.green : design.pins[0]);
    for (int i = 0; i < 2; ++i) {
        PutRecord(b, i, players[i], pin);
        for (int h = 0; h < SAMPLE_HOLE; ++h)
            b[ROUND + 192 + (18 * i) + h] = static_cast<uint8_t>(scores[i][h]);
    }
}

// The pin of the day, time and weather, the current player and the session's flags.
void PutRoundState(std::vector<uint8_t>& b, bool tour)
{
    b[ROUND + 360] = 0x00;                   // pin 0, all eighteen holes
    b[ROUND + 361] = 0x20;                   // afternoon
    b[ROUND + 362] = 0x00;                   // no playoff
    b[ROUND + 363] = 0x10;                   // dry, wind class 1
    b[ROUND + 364] = tour ? 4 : 1;           // weather pattern
    b[ROUND + 365] = 2;                      // the session driver's byte
    b[ROUND + 366] = 0x10;                   // player 1's turn; weather shown
    b[ROUND + 367] = tour ? 0x41 : 0xC1;     // pro arc, map on; gimmes outside the tour
    b[ROUND + 368] = tour ? 0x08 : 0x09;     // commentary; mulligans outside the tour
}

}  // namespace

std::vector<uint8_t> SampleGameSaveBytes()
{
    SampleSettings s;
    s.gameType = 1;  // stroke play
    s.playerCount = 2;
    s.humanPlayers = 1;
    s.courseNumber = 1;
    s.holeNumber = SAMPLE_HOLE;
    s.computerPlayers = 1;
    s.slots[1] = PARTNER;
    s.optionSlots[1] = PARTNER;
    s.description = "Sample stroke game";
    std::vector<uint8_t> b = SampleSettingsBytes(s);
    b.resize(SAMPLE_GAME_SIZE, 0);
    Put32(b, ROUND + 0, 0);   // skins pot
    Put32(b, ROUND + 4, 50);  // skin value
    Put32(b, ROUND + 8, 50);  // skin base
    const HoleDesign& design = SampleCourses()[0].holes[SAMPLE_HOLE].design;
    // The human has played twice and waits; the computer golfer has driven once.
    const SamplePlayer players[2] = {
        {HUMAN, AlongRoute(design, 0.85), 2, 40, 2, 0x40 | 0x80, 1},
        {PARTNER, AlongRoute(design, 0.55), 1, 180, 2, 0x80, -1},
    };
    const int scores[2][2] = {{5, 4}, {3, 4}};
    PutPlayers(b, players, scores);
    PutRoundState(b, false);
    return b;
}

std::vector<uint8_t> SampleTourSaveBytes()
{
    SampleSettings s;
    s.gameType = 1;  // a stroke-play event is played as stroke play
    s.playerCount = 2;
    s.humanPlayers = 1;
    s.courseNumber = 1;
    s.holeNumber = SAMPLE_HOLE;
    s.description = "Tour event 0 round 2";
    std::vector<uint8_t> b = SampleSettingsBytes(s);
    b.resize(SAMPLE_COMPETITION_SIZE, 0);
    const HoleDesign& design = SampleCourses()[0].holes[SAMPLE_HOLE].design;
    const SamplePlayer players[2] = {
        {HUMAN, AlongRoute(design, 0.5), 1, 200, 2, 0x40 | 0x80, 0},
        {PARTNER, AlongRoute(design, 0.45), 1, 190, 2, 0x80, 0},
    };
    const int scores[2][2] = {{4, 5}, {4, 4}};
    PutPlayers(b, players, scores);
    PutRoundState(b, true);

    // 48 golfers: the human and 47 professionals; the human's pair tees off first.
    constexpr int FIELD_SIZE = 48;
    int field[FIELD_SIZE];
    field[0] = HUMAN;
    field[1] = PARTNER;
    for (int i = 2, g = 0; i < FIELD_SIZE; ++g)
        if (g != PARTNER)
            field[i++] = g;
    int previous[88] = {};
    int score[FIELD_SIZE];
    int holes[FIELD_SIZE];
    for (int i = 0; i < FIELD_SIZE; ++i) {
        previous[field[i]] = ((i * 7) % 11) - 4;  // round 1
        // Pair 0 has played holes 1 and 2 of round 2, pair 1 hole 1, the rest none yet.
        holes[i] = (i < 2) ? 2 : (i < 4 ? 1 : 0xFF);
        score[i] = previous[field[i]];
    }
    score[0] += 0;  // 4 and 5 on two par 4 / par 5 holes are level par
    score[1] += -1;
    score[2] += 1;
    for (int i = 0; i < FIELD_SIZE; ++i) {
        b[COMPETITION + (4 * i)] = static_cast<uint8_t>(field[i]);
        b[COMPETITION + (4 * i) + 1] = static_cast<uint8_t>(holes[i]);
        Put16(b, COMPETITION + (4 * i) + 2, static_cast<uint16_t>(score[i]));
    }
    for (int i = FIELD_SIZE; i < 64; ++i) {
        b[COMPETITION + (4 * i)] = 0xFF;
        b[COMPETITION + (4 * i) + 1] = 0xFF;
    }
    // Prizes of event 0: each place the rest of the purse over its divisor; the winner
    // also gets what is left after the last place.
    uint32_t rest = 256000;
    uint32_t prizes[64] = {};
    for (int place = 0; place < 64; ++place) {
        if (place > 0)
            rest -= prizes[place - 1];
        const uint32_t divisor = place < 2 ? 3 : (place < 16 ? static_cast<uint32_t>(place + 2) : 17);
        prizes[place] = rest / divisor;
    }
    prizes[0] += rest - prizes[63];
    for (int place = 0; place < 64; ++place)
        Put32(b, COMPETITION + 256 + (4 * place), prizes[place]);
    // The leaderboard: the field by score, ties in field order.
    int order[FIELD_SIZE];
    std::iota(order, order + FIELD_SIZE, 0);
    std::stable_sort(order, order + FIELD_SIZE, [&](int a, int c) { return score[a] < score[c]; });
    for (int place = 0; place < 64; ++place) {
        const int at = COMPETITION + 512 + (6 * place);
        if (place < FIELD_SIZE) {
            const int i = order[place];
            Put16(b, at, static_cast<uint16_t>(field[i]));
            Put16(b, at + 2, static_cast<uint16_t>(score[i]));
            Put16(b, at + 4, static_cast<uint16_t>(holes[i] == 0xFF ? -1 : holes[i]));
        } else {
            Put16(b, at, 0xFFFF);
            Put16(b, at + 4, 0xFFFF);
        }
    }
    for (int g = 0; g < 88; ++g) {
        Put16(b, COMPETITION + 896 + (2 * g), static_cast<uint16_t>(g));  // by rank
        Put16(b, COMPETITION + 1072 + (2 * g), static_cast<uint16_t>(previous[g]));
    }
    for (int i = 0; i < 16; ++i)
        Put16(b, COMPETITION + 1280 + (2 * i), 0xFFFF);  // no match winners
    b[COMPETITION + 1312] = 0x10;  // tour
    b[COMPETITION + 1313] = 0x24;  // stage 4, round 2
    b[COMPETITION + 1314] = FIELD_SIZE;
    b[COMPETITION + 1315] = 0;     // first human pair
    b[COMPETITION + 1316] = 0;     // last human turn
    b[COMPETITION + 1317] = 0;     // playing pair
    b[COMPETITION + 1318] = 1;     // pairs teed off behind it
    b[COMPETITION + 1319] = 0;
    b[COMPETITION + 1320] = FIELD_SIZE;  // before the cut
    b[COMPETITION + 1321] = FIELD_SIZE - 1;
    b[COMPETITION + 1322] = 0;
    return b;
}

std::vector<uint8_t> SampleGolferFileBytes()
{
    std::vector<uint8_t> b(SAMPLE_GOLFER_FILE_SIZE, 0);
    Put32(b, 0, 12500);                  // season money
    Put32(b, 4, 40000);                  // career money
    std::strncpy(reinterpret_cast<char*>(&b[8]), "Sam Sample", 17);
    b[26] = 0;                           // amateur
    Put16(b, 27 + (2 * 1), 6);           // tour events
    Put16(b, 27 + (2 * 6), 265);         // longest drive
    Put16(b, 27 + (2 * 19), 12);         // rounds
    const uint8_t clubs[16] = {1, 16, 0, 2, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};
    std::memcpy(&b[71], clubs, sizeof clubs);
    b[90] = 70;                          // rank
    b[91] = 3;                           // class
    b[92] = 14;                          // handicap
    b[93] = 11;                          // view script
    b[94] = 0;                           // swing meter
    b[113] = 0x10;                       // look bits: male
    b[114] = 0x0C;                       // model 3
    WriteU16(&b[116], 0);                // name phrase
    for (int k = 0; k < 16; ++k)
        Put32(b, 118 + (4 * k), static_cast<uint32_t>(k % 5));
    Put32(b, 182, 0x3DF5C28Fu);          // 0.12f
    b[186] = 0x10;                       // tour event 1 reached, championship event 0
    std::strncpy(reinterpret_cast<char*>(&b[187]), "Sam's golfer", 20);
    return b;
}

std::vector<uint8_t> SampleSeasonBytes()
{
    SampleSettings s;
    s.description = "Sample season";
    std::vector<uint8_t> b = SampleSettingsBytes(s);
    for (int i = 0; i < HUMAN; i++) {
        const int r = 40 + (i * 128);
        const bool pro = i < 60;
        const int seasons = 1 + (i % 5);
        const int events = 6 + ((i * 7) % 13);
        const int wins = pro ? std::min(events, (60 - i) / 12) : 0;
        const int championships = i % 3;
        const int championshipEvents = championships * 4;
        const int championshipWins = (championshipEvents > 0 && i % 7 == 0) ? 1 : 0;
        const int rounds = events * 4;
        // Against par: the best professionals average under it.
        const int average = pro ? ((i / 10) - 2) : (4 + ((i - 60) / 3));
        const int best = average - 3 - (i % 4);
        const int holes = rounds * 18;
        const int eagles = pro ? (2 + (i % 3)) : (i % 2);
        const int birdies = (holes * (pro ? 18 : 8)) / 100;
        const int bogeys = (holes * (pro ? 14 : 30)) / 100;
        const int doubles = (holes * (pro ? 3 : 10)) / 100;
        const int albatrosses = i % 29 == 0 ? 1 : 0;
        const int pars = holes - eagles - birdies - bogeys - doubles - albatrosses;
        const int stats[22] = {seasons, events, wins, championships, championshipEvents, championshipWins,
                               (pro ? 285 : 240) - (i % 30), average * rounds, average, albatrosses, eagles,
                               birdies, pars, bogeys, doubles, i % 11 == 0 ? 1 : 0, best, i + 1,
                               pro ? 0 : 1 + ((i - 60) / 2), rounds, 0, 0};
        for (int k = 0; k < 22; k++)
            Put16(b, r + 11 + (2 * k), static_cast<uint16_t>(stats[k]));
        const uint32_t season = pro ? 25000u * static_cast<uint32_t>(60 - i) : 0u;
        Put32(b, r + 2, season);
        Put32(b, r + 6, season * 3u);  // earlier seasons keep the order of this one
        b[r + 55] = static_cast<uint8_t>(i + 1);                                        // rank
        b[r + 57] = static_cast<uint8_t>(pro ? 0 : 1 + ((i - 60) / 2));                  // handicap
    }
    return b;
}

bool WriteSampleSaves(const std::string& installFolder, std::string* error)
{
    const std::string data = installFolder + "/DATA/";
    struct { const char* name; std::vector<uint8_t> bytes; } files[] = {
        {"GMDATA.0", SampleGameSaveBytes()},
        {"GMDATA.1", SampleTourSaveBytes()},
        {"PLDATA.0", SampleGolferFileBytes()},
        {"GMDATA.2", SampleSeasonBytes()},
    };
    for (const auto& f : files) {
        if (!WriteSampleFile(data + f.name, f.bytes)) {
            if (error)
                *error = "cannot write " + data + f.name;
            return false;
        }
    }
    return true;
}
