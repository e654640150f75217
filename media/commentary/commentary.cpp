/*
 * Speech works in three steps that share state: a voice is opened, a current category is set, and
 * a phrase number within that category becomes a sample number through PhraseCategoryTable.
 * Opening a voice empties the speech queue, so it has to come before the phrases meant for it.
 * IdleCommentary follows this path once its deadline has passed, drawing a weather or lie remark
 * through PickNonRepeating and sending it to the peers as well as to the local queue. An optional
 * observer is told of these steps and can answer the state and duration queries itself.
 */
#include "media/commentary/commentary.h"

#include "host/system/clock.h"
#include "media/commentary/speech_streamer.h"
#include "media/sound/sound_manager.h"
#include "media/sound/sound_switches.h"
#include "network/network.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/weather.h"
#include "simulation/shot/flight_watch.h"

#include <cstdio>
#include <cstring>

// A category's size is the distance to the next row, so the rows must stay in ascending order:
// category 5 runs from 113 to 117, five phrases. The row index is the category number that callers
// write as a literal, so inserting or moving a row changes what they say. The last row only closes
// category 42.
const PhraseSection PhraseCategoryTable[PHRASE_CATEGORY_COUNT] = {
    {"ADD", 0},     {"BLO", 20},    {"CLB", 23},    {"COM", 81},    {"COU", 103},   {"DRY", 113},
    {"FIN", 118},   {"FOB", 142},   {"FOS", 160},   {"GOL", 180},   {"HIT", 222},   {"INT", 234},
    {"LAY", 235},   {"LED", 346},   {"MAT", 365},   {"MIS", 415},   {"MIX", 433},   {"MTY", 490},
    {"NAM", 499},   {"NAMA", 775},  {"NOG", 1051},  {"NOR", 1067},  {"ORI", 1071},  {"POR", 1116},
    {"POT", 1131},  {"QUA", 1149},  {"QUB", 1218},  {"QUR", 1417},  {"QUT", 1459},  {"SHT", 1490},
    {"SKI", 1671},  {"SKN", 1699},  {"TEE", 1727},  {"TRO", 1742},  {"TYP", 1758},  {"WAG", 1761},
    {"WAS", 1768},  {"WAT", 1777},  {"WET", 1786},  {"WIR", 1789},  {"WLK", 1812},  {"YES", 1823},
    {"HLF", 1844},  {"ERROR", 2000},
};

uint32_t IdleCommentaryDeadline = 0;

namespace {

constexpr uint32_t IDLE_WAIT_MS = 21001;
constexpr uint32_t IDLE_WAIT_LIMIT_MS = 60000;
constexpr uint32_t IDLE_POLL_SLEEP_MS = 10;

const CommentaryObserver* g_observer = nullptr;
// The category when there is no manager to hold it, so the observer still hears it.
int g_category = PHRASE_CATEGORY_EMPTY;

// Every random choice of the idle remarks keeps its own history.
struct IdleHistories {
    // PickNonRepeating uses only the first range - 2 bytes, or one for a tiny range: fine is drawn
    // over 8 positions and uses 6 bytes, tee over 9 and uses 7. An array may be larger than that
    // but not smaller.
    uint8_t fine[8];
    uint8_t lightRain[8];
    uint8_t heavyRain[8];
    uint8_t tee[9];
    uint8_t green[7];
    uint8_t sandSitting[7];
    uint8_t sandPlugged[7];
    uint8_t otherSand[3];
    uint8_t elsewhere[7];
};
IdleHistories g_histories;

void FreshHistory(uint8_t* history, size_t size)
{
    // The zeros count as recent picks of 0. A list drawn from 0 with two or more remembered picks
    // therefore holds back position 0 until they have shifted out, while a list starting at 2 is
    // unaffected. 255 matches no pick made here.
    std::memset(history, 0, size);
    history[0] = 255;
}

void ResetHistories()
{
    FreshHistory(g_histories.fine, sizeof g_histories.fine);
    FreshHistory(g_histories.lightRain, sizeof g_histories.lightRain);
    FreshHistory(g_histories.heavyRain, sizeof g_histories.heavyRain);
    FreshHistory(g_histories.tee, sizeof g_histories.tee);
    FreshHistory(g_histories.green, sizeof g_histories.green);
    FreshHistory(g_histories.sandSitting, sizeof g_histories.sandSitting);
    FreshHistory(g_histories.sandPlugged, sizeof g_histories.sandPlugged);
    FreshHistory(g_histories.otherSand, sizeof g_histories.otherSand);
    FreshHistory(g_histories.elsewhere, sizeof g_histories.elsewhere);
}

// Runs the reset during static initialisation, so the histories start with their 255 marker
// without any caller having to prepare them.
const bool HistoriesReady = [] {
    ResetHistories();
    return true;
}();

int CurrentCategory()
{
    return TheSoundManager ? TheSoundManager->phraseCategory : g_category;
}

// The commentary volume option, 0..255 as the streamer takes it.
int CommentaryVolume()
{
    // Integer scaling rounds down: 128 gives 127 and 255 gives 254.
    return (GameOptions.speechVolume * 255) / 256;
}

struct Remark {
    int category;
    int phrase;
};

// A phrase number means nothing without its category, so the category goes first both over the
// network and locally.
void SayMirrored(Remark r)
{
    NetSendPhraseCategory(r.category);
    NetSendSayPhrase(r.phrase);
    SetPhraseCategory(r.category);
    SayPhrase(r.phrase);
}

bool CompetitionAllowsOpening()
{
    if (!TourMode && !ChampionshipMode)
        return true;
    // In these two modes only the first six holes of round 1 qualify, since HoleNumber counts from
    // 0.
    return CompetitionState.CompetitionRound == 1 && HoleNumber < 6;
}

// The weather remark and then the wind's; none for a weather outside 0..2.
void SayOpeningRemarks()
{
    // The draw is a position in this list, not a phrase: position 2 gives category 20, phrase 3.
    // Pairs are needed because the list mixes two categories.
    static constexpr Remark FINE[8] = {{20, 0}, {20, 1}, {20, 3}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};
    static constexpr int LIGHT_RAIN[2] = {0, 2};
    Remark weather{};
    switch (GameOptions.weatherKind) {
    case 0:
        weather = FINE[PickNonRepeating(0, 7, g_histories.fine)];
        break;
    case 1:
        weather = {38, LIGHT_RAIN[PickNonRepeating(0, 1, g_histories.lightRain)]};
        break;
    // The draw can only give 0 and its result is dropped, but it still takes one number from
    // Random().
    case 2:
        (void)PickNonRepeating(0, 0, g_histories.heavyRain);
        weather = {38, 1};
        break;
    default:
        return;
    }
    SayMirrored(weather);
    SayMirrored({1, WindClass});
}

Remark LieRemark()
{
    static constexpr int SAND_SITTING[7] = {99, 102, 109, 103, 106, 107, 108};
    static constexpr int SAND_PLUGGED[7] = {97, 98, 100, 101, 104, 105, 110};
    static constexpr int OTHER_SAND[3] = {187, 194, 196};
    const int lie = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z));
    switch (lie) {
    case -1: {
        // A rejected pick has already joined the history, which remembers seven picks, so 3 and 6
        // can each be refused only once in a row. The loop ends after two redraws at most.
        int pick = PickNonRepeating(0, 8, g_histories.tee);
        // Without a crowd nobody waits or cheers on the tee.
        while (!ShotCommentaryOn && (pick == 3 || pick == 6))
            pick = PickNonRepeating(0, 8, g_histories.tee);
        return {37, pick};
    }
    case 4:
        return {35, PickNonRepeating(0, 6, g_histories.green)};
    case 6:
        if (TheShotSettings.ballLieState == BALL_LIE_SAND)
            return {26, SAND_SITTING[PickNonRepeating(0, 6, g_histories.sandSitting)]};
        return {26, SAND_PLUGGED[PickNonRepeating(0, 6, g_histories.sandPlugged)]};
    case 7:
    case 8:
    case 9:
        return {26, OTHER_SAND[PickNonRepeating(0, 2, g_histories.otherSand)]};
    default:
        return {36, PickNonRepeating(2, 8, g_histories.elsewhere)};
    }
}

}  // namespace

int PhraseCount(int category)
{
    // The last category is refused as well, because its size would need a row beyond the end of
    // the table.
    if (category < 0 || category >= PHRASE_CATEGORY_EMPTY)
        return 0;
    return static_cast<int>(PhraseCategoryTable[category + 1].first - PhraseCategoryTable[category].first);
}

int CurrentPhraseCount()
{
    return PhraseCount(CurrentCategory());
}

bool CommentatorLibrary(int code, char* name, size_t size)
{
    const char* fixed = nullptr;
    switch (code) {
    case COMMENTATOR_FIRST:
        fixed = "SFX\\COMM\\VOXONE";
        break;
    case COMMENTATOR_SECOND:
        fixed = "SFX\\COMM\\VOXTWO";
        break;
    case COMMENTATOR_TROPHY:
        fixed = "SFX\\COMM\\Trophy";
        break;
    case COMMENTATOR_COURSE:
        if (!CurrentCourse || !CurrentCourse->folder)
            return false;
        break;
    default:
        return false;
    }
    // snprintf returns the length the whole name needs, so a result equal to size already means
    // that the name was cut to make room for the terminator.
    const int n = fixed ? std::snprintf(name, size, "%s", fixed)
                        : std::snprintf(name, size, "SFX\\COMM\\%s", CurrentCourse->folder);
    return n >= 0 && static_cast<size_t>(n) < size;
}

void SetCommentator(int code)
{
    if (!CommentaryEnabled || code < COMMENTATOR_LOWEST || code > COMMENTATOR_HIGHEST)
        return;
    int pan = 0;
    // The option is resolved to a real voice before anything else, because CommentatorLibrary
    // rejects -1. Only the random choice moves the pan away from 0.
    if (code == COMMENTATOR_BY_OPTION) {
        switch (GameOptions.commentator) {
        case 1:
            code = COMMENTATOR_SECOND;
            break;
        case 2: {
            const int i = Random() % 2;
            code = (i == 0) ? COMMENTATOR_FIRST : COMMENTATOR_SECOND;
            pan = (i == 0) ? -5 : 5;
            break;
        }
        default:
            code = COMMENTATOR_FIRST;
            break;
        }
    }
    if (g_observer && g_observer->commentator)
        g_observer->commentator(g_observer->user, code);
    // This can return early without a manager or a usable name; the volume and pan below are set
    // even then.
    OpenCommentatorLibrary(code);
    SetSpeechVolume(CommentaryVolume());
    SetSpeechPan(pan);
}

void OpenCommentatorLibrary(int code)
{
    if (!TheSoundManager)
        return;
    char name[256];
    if (!CommentatorLibrary(code, name, sizeof name))
        return;
    EnableSpeech(GameOptions.speechVolume & 0xff);
    SetSpeechVolume(CommentaryVolume());
    OpenSpeechLibrary(name);
    TheSoundManager->commentator = static_cast<int8_t>(code);
}

void SetPhraseCategory(int category)
{
    if (category < 0 || category >= PHRASE_CATEGORY_COUNT)
        return;
    g_category = category;
    if (TheSoundManager)
        TheSoundManager->phraseCategory = static_cast<uint8_t>(category);
    if (g_observer && g_observer->category)
        g_observer->category(g_observer->user, category);
}

void SayPhrase(int phrase)
{
    if (!CommentaryEnabled)
        return;
    const int category = CurrentCategory();
    // The range first: a phrase from a file may be near the top of int.
    const bool inRange = phrase >= 0 && phrase < PhraseCount(category);
    // The largest sample is below 2000, so the cast to 16 bits loses nothing. The observer also
    // hears rejected phrases, with sample -1.
    const int sample = inRange ? static_cast<int>(PhraseCategoryTable[category].first) + phrase : -1;
    const bool queued = inRange && TheSoundManager;
    if (queued)
        (void)QueueSpeech(static_cast<uint16_t>(sample));
    if (g_observer && g_observer->phrase)
        g_observer->phrase(g_observer->user, category, phrase, sample, queued ? 1 : 0);
}

void SayPlayerName(int golfer)
{
    if (golfer < 0 || golfer >= ROSTER_SIZE)
        return;
    SayPhrase(GolferRoster[golfer].namePhrase);
}

int GetPhraseDuration(int phrase)
{
    // The observer answers before the range check, so it also receives phrase numbers that the
    // category lacks.
    if (g_observer && g_observer->duration)
        return g_observer->duration(g_observer->user, phrase);
    if (!TheSoundManager)
        return 0;
    const int category = CurrentCategory();
    if (phrase < 0 || phrase >= PhraseCount(category))
        return 0;
    return static_cast<int>(GetSampleDuration(static_cast<int>(PhraseCategoryTable[category].first) + phrase));
}

int GetCommentaryState()
{
    if (g_observer && g_observer->state)
        return g_observer->state(g_observer->user);
    if (!TheSoundManager || !TheSoundManager->speech)
        return SPEECH_IDLE;
    return GetSpeechState();
}

void RequestWeatherComment()
{
    if (TheSoundManager)
        TheSoundManager->openingCommentRequest = 1;
}

void StopSpeech()
{
    // Unlike the state query, this does not replace the real call: the stream is stopped as well.
    if (g_observer && g_observer->stop)
        g_observer->stop(g_observer->user);
    if (TheSoundManager)
        StopSpeechStream(TheSoundManager->speech);
}

void CloseSpeech()
{
    if (!TheSoundManager)
        return;
    StopSpeechStream(TheSoundManager->speech);
    WaitCloseSpeechLibrary(TheSoundManager->speech);
}

void WaitForIdleCommentary()
{
    // The clock is read only once there is something to wait for: a read moves the
    // virtual clock, and idle speech should leave a run's timing as it was.
    bool waiting = false;
    uint32_t start = 0;
    while (GetCommentaryState() != SPEECH_IDLE) {
        if (!waiting) {
            waiting = true;
            start = HostTickCount();
        } else if (HostTickCount() - start >= IDLE_WAIT_LIMIT_MS) {
            StopSpeech();
            std::fprintf(stderr, "Speech did not end within %u s: stopped\n", IDLE_WAIT_LIMIT_MS / 1000);
            return;
        }
        PumpMessages();
        HostSleep(IDLE_POLL_SLEEP_MS);
    }
}

// Draws until the value is not among the remembered ones, then drops the oldest and appends the
// new one. For 0..4 three picks are remembered: from 255, 0, 0 a pick of 3 leaves 0, 0, 3, so the
// next draw refuses 0 and 3. An empty range returns lo without drawing or touching the history.
int PickNonRepeating(int lo, int hi, uint8_t* history)
{
    const int range = hi - lo + 1;
    if (range <= 0)
        return lo;
    const int remembered = range - 2;
    int value = 0;
    for (;;) {
        value = lo + (Random() % range);
        bool recent = false;
        for (int i = 0; i < remembered; ++i) {
            if (history[i] == value) {
                recent = true;
                break;
            }
        }
        if (!recent)
            break;
    }
    // One or two values leave nothing to compare with; the pick is stored in the first byte, which
    // every history has.
    if (remembered <= 0) {
        history[0] = static_cast<uint8_t>(value);
        return value;
    }
    for (int i = 0; i + 1 < remembered; ++i)
        history[i] = history[i + 1];
    history[remembered - 1] = static_cast<uint8_t>(value);
    return value;
}

void IdleCommentary(const InputState* input)
{
    if (!TheSoundManager)
        return;
    // Tested before the turn check, so a key also restarts the wait while a remote player is on
    // turn.
    if (!input || (input->summary & INPUT_KEY_PRESSED)) {
        IdleCommentaryDeadline = GetGameTime() + IDLE_WAIT_MS;
        return;
    }
    // The exits from here on leave the deadline alone. A remark that falls due during a remote
    // turn or an idle animation is postponed to the first frame that passes these tests, not
    // dropped.
    if (!IsPlayerLocal(CurrentPlayer))
        return;
    // The signed difference keeps the order right when the 32-bit clock wraps: at 4294967280 the
    // deadline becomes 20985, and the difference is -21001, not yet due.
    if (static_cast<int32_t>(GetGameTime() - IdleCommentaryDeadline) <= 0)
        return;
    if (GolferActionState == ACTION_IDLE_ANIMATION)
        return;
    // With the random option the voice is drawn here, so it is announced to the peers after this
    // call and before the phrases.
    SetCommentator(COMMENTATOR_BY_OPTION);
    NetSendCurrentCommentator();
    if (TheSoundManager->openingCommentRequest && CompetitionAllowsOpening()) {
        // The request is cleared only when it is used; while the competition forbids the opening
        // it stays pending and lie remarks are spoken instead.
        TheSoundManager->openingCommentRequest = 0;
        SayOpeningRemarks();
    } else {
        SayMirrored(LieRemark());
    }
    IdleCommentaryDeadline = GetGameTime() + IDLE_WAIT_MS;
}

void SetCommentaryObserver(const CommentaryObserver* observer)
{
    // Only the pointer is kept, so the observer must outlive its registration; null removes it.
    g_observer = observer;
}

void ResetIdleCommentaryForTest()
{
    ResetHistories();
    IdleCommentaryDeadline = 0;
}
