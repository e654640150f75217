#include "tools/holerun/game_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "frontend/screens/course_select_screen.h"
#include "host/system/environment.h"
#include "host/window/window.h"
#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/hole_intro.h"
#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/hole_results.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/flow/network_panels.h"
#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/player_turn.h"
#include "platform/core/entry.h"
#include "platform/core/outer_loop.h"
#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "network/net_dispatch.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/golfer_models.h"
#include "media/commentary/shot_commentary.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/shot/waypoints.h"
#include "tools/holerun/commentary_lines.h"
#include "tools/holerun/competition_report.h"
#include "tools/holerun/hole_lines.h"
#include "tools/holerun/net_mode.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"
#include "tools/holerun/save_switches.h"
#include "tools/holerun/screen_lines.h"
#include "tools/holerun/stall_guard.h"
#include "tools/holerun/switches.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"

namespace {

// More strokes than this on one hole: the game would not end.
constexpr int STUCK_STROKES = 40;
// A game nobody scripts leaves each hole's introduction after this long (game ms).
constexpr uint32_t INTRO_AUTO_CONTINUE_MS = 1000;

struct GameArguments {
    int type = -1;
    std::vector<int> golfers;
    int course = 1;
    int nine = 0;
    int hole = 1;
    uint32_t seed = 0;
    bool seeded = false;
    bool show = false;
    bool strokes = false;
    bool swings = false;  // a line for each human's swing
    bool fixed = false;
    int event = 0;        // --game tour: TourEvent -1..3
    int stage = 0;        // --game championship: ChampionshipStage 0 or 1
    int pairing = 1;      // the pairing option of a competition
    bool autoPlay = false;  // the human players' turns played as a computer player's
    bool quick = false;     // every stroke a stub: no shot searched or flown (for tests)
    bool autoShots = false; // the human players' shots played as a computer's, the screens after them not
    bool gimmes = false;
    int mulligans = -1;     // the mulligan option 0..5; -1 as the options hold it
    std::string pictures;   // --pictures: the folder of each panel's first frame
    bool screens = false;   // a line for each panel of a turn, screen between turns, option and optimisation
    bool askOptimise = false;  // the start prompt asks whether to optimise the display
    bool commentary = false;   // a line for each phrase said and each shot's commentary
    int commentator = -1;      // the commentator option 0..3; -1 as the options hold it
    int targets = -1;          // the target shots of a practice on the target course; -1 the screen's
    bool frontEnd = false;     // the real front end, driven by the input script, sets each game up
    SaveSwitches save;
    NetModeSwitches net;
};

struct GameRun {
    GameArguments args;
    bool stuck = false;
    bool over = false;  // the session returned with SessionOver, not left
    int passes = 0;
    bool playoffDecided = false;
    bool loadedCompetition = false;  // --load resumed a tour or championship event
    bool anyStuck = false;           // --front-end: some game would not end
    bool frontEndRan = false;        // --front-end: the front end came up at all
};

GameRun g_run;

int Usage(const std::string& what)
{
    return UsageError(what);
}

bool Number(const char* text, long low, long high, long* value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < low || v > high)
        return false;
    *value = v;
    return true;
}

int GameTypeNamed(const std::string& name)
{
    static const char* const NAMES[] = {"practice", "stroke", "match", "skins", "fourball", "foursomes", "championship", "tour"};
    for (int i = 0; i < GAME_TYPE_COUNT; ++i)
        if (name == NAMES[i])
            return i;
    return -1;
}

bool GolferList(const char* text, std::vector<int>& golfers)
{
    if (!text)
        return false;
    std::string list = text;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long g = 0;
        if (!Number(item.c_str(), 0, ROSTER_SIZE - 1, &g))
            return false;
        golfers.push_back(static_cast<int>(g));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !golfers.empty() && golfers.size() <= MAX_PLAYERS;
}

// 0 on success, else the exit code of a bad argument.
int Parse(int argc, char** argv, GameArguments& a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        long v = 0;
        bool ok = true;
        int used = 0;
        if (!FindSwitch(s, MODE_GAME))
            return Usage(FindSwitch(s, MODE_ANY) ? s + " is a switch of the one-hole mode" : "unknown switch " + s);
        if (const int taken = TakeSaveSwitch(s, next, a.save, &used)) {
            ok = taken > 0;
            i += used;
        } else if (const int net = TakeNetSwitch(s, next, a.net, &used)) {
            ok = net > 0;
            i += used;
        } else if (s == "--game") {
            a.type = next ? GameTypeNamed(next) : -1;
            ok = a.type >= 0;
            ++i;
        } else if (s == "--golfers") {
            ok = GolferList(next, a.golfers);
            ++i;
        } else if (s == "--course") {
            ok = Number(next, 0, 255, &v);
            a.course = static_cast<int>(v);
            ++i;
        } else if (s == "--nine") {
            ok = Number(next, 0, 2, &v);
            a.nine = static_cast<int>(v);
            ++i;
        } else if (s == "--hole") {
            ok = Number(next, 1, 18, &v);
            a.hole = static_cast<int>(v);
            ++i;
        } else if (s == "--seed") {
            ok = Number(next, 0, 0x7FFFFFFF, &v);
            a.seed = static_cast<uint32_t>(v);
            a.seeded = true;
            ++i;
        } else if (s == "--show") {
            a.show = true;
        } else if (s == "--strokes") {
            a.strokes = true;
        } else if (s == "--swings") {
            a.swings = true;
        } else if (s == "--fixed") {
            a.fixed = true;
        } else if (s == "--event") {
            ok = Number(next, -1, 3, &v);
            a.event = static_cast<int>(v);
            ++i;
        } else if (s == "--stage") {
            ok = Number(next, 0, 1, &v);
            a.stage = static_cast<int>(v);
            ++i;
        } else if (s == "--pairing") {
            ok = Number(next, 1, 2, &v);
            a.pairing = static_cast<int>(v);
            ++i;
        } else if (s == "--auto") {
            a.autoPlay = true;
        } else if (s == "--screens") {
            a.screens = true;
        } else if (s == "--ask-optimise") {
            a.askOptimise = true;
        } else if (s == "--quick") {
            a.quick = true;
        } else if (s == "--front-end") {
            a.frontEnd = true;
        } else if (s == "--auto-shots") {
            a.autoShots = true;
        } else if (s == "--gimmes") {
            a.gimmes = true;
        } else if (s == "--mulligans") {
            ok = Number(next, 0, 5, &v);
            a.mulligans = static_cast<int>(v);
            ++i;
        } else if (s == "--commentary") {
            a.commentary = true;
        } else if (s == "--commentator") {
            ok = Number(next, 0, 3, &v);
            a.commentator = static_cast<int>(v);
            ++i;
        } else if (s == "--targets") {
            ok = Number(next, 1, 100, &v);
            a.targets = static_cast<int>(v);
            ++i;
        } else if (s == "--pictures") {
            ok = next && *next;
            a.pictures = next ? next : "";
            ++i;
        } else {
            return Usage("unknown switch " + s);
        }
        if (!ok)
            return Usage("bad value for " + s);
    }
    // The front end's own screens choose the game.
    if (a.frontEnd)
        return (a.type >= 0 || !a.golfers.empty() || !a.save.load.empty())
                   ? Usage("--front-end takes its game from the front end")
                   : 0;
    // A resumed run takes the game from the file.
    if (!a.save.load.empty())
        return (a.type >= 0 || !a.golfers.empty()) ? Usage("--load takes its game from the file") : 0;
    // A guest plays the game its host set up.
    if (!a.net.join.empty())
        return (a.type >= 0 || !a.golfers.empty() || !a.net.host.empty()) ? Usage("--join takes its game from the host")
                                                                           : 0;
    if (a.type < 0 || a.golfers.empty())
        return Usage("--game and --golfers are needed");
    if (!a.net.host.empty()) {
        // Each machine's slot plays created golfer 84 + slot, so the humans come first, in order.
        int humans = 0;
        bool computerSeen = false;
        for (int g : a.golfers) {
            if (g < ROSTER_SIZE - CREATED_GOLFER_COUNT) {
                computerSeen = true;
            } else if (computerSeen || g != ROSTER_SIZE - CREATED_GOLFER_COUNT + humans++) {
                return Usage("--host takes --golfers as humans 84, 85... in slot order, then computer golfers");
            }
        }
    }
    if (a.type == GameTypeTour || a.type == GameTypeChampionship) {
        // The human players of a competition play created golfers.
        for (int g : a.golfers)
            if (g < ROSTER_SIZE - CREATED_GOLFER_COUNT)
                return Usage("a competition's --golfers are created golfers (84..87)");
    }
    return 0;
}

int Count()
{
    return PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
}

void OnTurnStarting(void*)
{
    NoteOtherWait(nullptr);
    SaveSwitchesTurnStarting(g_run.args.save);
    NetTurnStarting(g_run.args.net);
}

void OnStroke(void*, const StrokeReport& r)
{
    NoteGameMoved();
    SaveSwitchesStroke(g_run.args.save);
    NoteStrokeForHoleLine(r);
    const PlayerRecord& p = Players[r.player];
    // The swing as the meter took it: the power at the top (109 for a full backswing) and
    // the accuracy position (1024 straight, 656 when the second press was missed).
    if (g_run.args.swings && (p.flags & PLAYER_HUMAN)) {
        std::printf("swing hole %d player %d power %d accuracy %d\n", r.hole + 1, r.player,
                    static_cast<int>(SwingMeter.powerMark), static_cast<int>(TheShotCommentary.swingAccuracy));
    }
    if (g_run.args.strokes) {
        std::printf("stroke hole %d player %d strokes %d club %d lie %d distance %d water %d oob %d finished %d "
                    "type %d\n",
                    r.hole + 1, r.player, p.strokes, r.club, p.lie, p.distance, r.inWater, r.outOfBounds,
                    (p.flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED ? 1 : 0,
                    static_cast<int>(TheShotSettings.shotType));
        NetStrokePrinted(g_run.args.net, r.player);
    }
    if (p.strokes > STUCK_STROKES && !g_run.stuck) {
        g_run.stuck = true;
        std::printf("stuck hole %d player %d strokes %d\n", r.hole + 1, r.player, p.strokes);
        QuitGameRequested = 1;
    }
}

void OnHole(void*, int hole)
{
    NoteGameMoved();
    std::printf("%s\n", HoleLine(hole).c_str());
    // An extra hole of a competition: while a playoff runs, and the hole that decided it.
    if (TourMode || ChampionshipMode) {
        const bool decided = CompetitionState.PlayoffDecided != 0;
        if (CompetitionState.PlayoffHoles || (decided && !g_run.playoffDecided))
            ReportPlayoffHole(hole);
        g_run.playoffDecided = decided;
    }
}

// A tour or championship event: as the switches ask, or as the loaded file holds.
bool Competition()
{
    return g_run.args.type == GameTypeTour || g_run.args.type == GameTypeChampionship || g_run.loadedCompetition;
}

// Whose records a step clears of the human bit: every seat, or only the current player's.
enum class AutoSeats { EVERY, CURRENT };

// The seats a step has cleared, while it runs; null between steps.
const uint8_t* g_clearedSeats = nullptr;
void (*g_sendAllPlayers)() = nullptr;

void SetHumanBits(const uint8_t* seats, bool on)
{
    for (int i = 0; i < MAX_PLAYERS; ++i)
        if (seats[i])
            Players[i].flags = static_cast<uint8_t>(on ? (Players[i].flags | PLAYER_HUMAN)
                                                       : (Players[i].flags & ~PLAYER_HUMAN));
}

// The records a step sends (a result screen sends them all) carry the human bits as the
// game holds them: another machine takes the host's bits as they come.
void SendAllPlayersAsHeld()
{
    SetHumanBits(g_clearedSeats, true);
    g_sendAllPlayers();
    SetHumanBits(g_clearedSeats, false);
}

// Runs one step as a computer player's: the human bit of the seats is cleared for the step
// and put back after it. Every seat, not only the shooter's: the rules may make another
// player current within the step (the winner of a fourball hole, a foursomes partner), and
// the screen that then opens here would wait for that human. In a network game every seat
// is cleared only in the steps of this machine's own turn, and the records sent meanwhile
// go with the bits put back. No step run here polls the network, so no record changes
// meanwhile.
int AsComputer(int (*step)(), AutoSeats seats)
{
    uint8_t cleared[MAX_PLAYERS] = {};
    for (int i = 0; i < Count(); ++i) {
        const bool chosen = seats == AutoSeats::EVERY || i == CurrentPlayer;
        if (chosen && (Players[i].flags & PLAYER_HUMAN))
            cleared[i] = 1;
    }
    SetHumanBits(cleared, false);
    const uint8_t* const outer = g_clearedSeats;
    FlowCalls& flow = TheFlowCalls;
    void (*const send)() = flow.sendAllPlayers;
    if (!outer) {
        g_sendAllPlayers = send;
        flow.sendAllPlayers = SendAllPlayersAsHeld;
    }
    g_clearedSeats = cleared;
    const int result = step();
    g_clearedSeats = outer;
    if (!outer)
        flow.sendAllPlayers = send;
    SetHumanBits(cleared, true);
    return result;
}

int ComputerAimStep()
{
    return ComputerAim();
}

// The computer's aim where a human would swing, searched as the computer searches it: a
// human's search would judge the power by the landing alone, without the roll. The record
// reads as a computer's only inside this search, which sends and polls nothing; the shot,
// its replay and every record sent stay the human's.
void AimAsComputer(int)
{
    (void)AsComputer(ComputerAimStep, AutoSeats::CURRENT);
}

// A human player's turn played as a computer player's. In a network game only the turns
// this machine plays, and the record is left alone: every machine must replay the shot
// as the human's it is, so only the swing is the computer's.
int AutoTurn()
{
    if (!InNetworkGame())
        return AsComputer(RunPlayerTurn, AutoSeats::EVERY);
    const int c = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : 0;
    if (!IsPlayerLocal(c) || !(Players[c].flags & PLAYER_HUMAN))
        return RunPlayerTurn();
    ShotCalls& calls = TheShotCalls;
    void (*const swing)(int) = calls.takeSwing;
    calls.takeSwing = AimAsComputer;
    const int result = RunPlayerTurnAsComputer();
    calls.takeSwing = swing;
    return result;
}

// Its stroke is booked as a computer's too: a ball in water is dropped as a computer
// drops it, not left waiting for a player who is not there to walk it back. It is only
// called for a stroke played on this machine.
int AutoRecordStroke()
{
    return AsComputer(RecordStroke, AutoSeats::EVERY);
}

// Another machine's results and notices, shown here while its turn ends: with an input
// script they wait for it, as for a player here; without one they close by themselves,
// for nothing else would close them.
bool OthersScreensAnswered()
{
    const char* script = std::getenv(HOST_ENV_INPUT);
    return !script || !*script;
}

// The match result closes by itself: of this machine's own turn as every seat's, of
// another machine's turn as its current player's (that screen sends nothing).
int g_matchLocal = 0;
int MatchResultStep()
{
    ShowMatchHoleResult(g_matchLocal);
    return 0;
}

void AutoMatchResult(int local)
{
    if (!local && !OthersScreensAnswered()) {
        ShowMatchHoleResult(local);
        return;
    }
    g_matchLocal = local;
    (void)AsComputer(MatchResultStep, local ? AutoSeats::EVERY : AutoSeats::CURRENT);
}

// Another machine's hole result, shown here while its turn ends, closes by itself.
int StrokeResultStep()
{
    ShowStrokeHoleResult();
    return 0;
}

// Which seats this machine played before AsComputer cleared their human bits.
uint8_t g_localBeforeAuto[MAX_PLAYERS] = {};
int LocalBeforeAuto(int player)
{
    return player >= 0 && player < MAX_PLAYERS ? g_localBeforeAuto[player] : 0;
}

// The result screen sends the hole's records and round state when its player is this
// machine's. A cleared human bit makes the host take another machine's player for its own:
// it would send that machine its records and round state from before the hole was scored,
// which arrive in its last barrier and undo the end of its round. The screen is asked who
// plays the seat as it stood before the bit was cleared.
void AutoStrokeResult()
{
    for (int i = 0; i < MAX_PLAYERS; ++i)
        g_localBeforeAuto[i] = static_cast<uint8_t>(IsPlayerLocal(i) ? 1 : 0);
    FlowCalls& calls = TheFlowCalls;
    int (*const local)(int) = calls.isPlayerLocal;
    calls.isPlayerLocal = LocalBeforeAuto;
    (void)AsComputer(StrokeResultStep, AutoSeats::CURRENT);
    calls.isPlayerLocal = local;
}

// The notices of a network game (another machine's mulligan, gimme, drop or rehit, a
// player lost) show one frame, as the boards do: nobody is there to close them.
int AnswerNotices(const Panel* panel)
{
    if (!panel)
        return 0;
    const std::type_info& type = typeid(*panel);
    return (type == typeid(MessagePanel) || type == typeid(NetworkMessagePanel)) ? 1 : 0;
}

// A stroke without a shot: the ball holes out in about par, a third of the way from the
// pin after each stroke before that. No draws are made.
int QuickTurn()
{
    const int c = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : 0;
    const PlayerRecord& player = Players[c];
    const int par = CurrentHoleSlot ? CurrentHoleSlot->par : 4;
    int strokes = par + (((player.golfer * 7) + (HoleNumber * 3) + CompetitionState.CompetitionRound) % 3) - 1;
    // An extra hole: par or one over, by the bit of the golfer's number that the extra
    // hole's count picks. Two golfers tied on every hole above would halve extra holes
    // without end; two different numbers differ in one of their seven bits.
    const int extra = CompetitionState.PlayoffHoles;
    if (extra > 0)
        strokes = par + ((player.golfer >> ((extra - 1) % 7)) & 1);
    if (strokes < 2)
        strokes = 2;
    const bool holed = player.strokes + 1 >= strokes;
    PinDistance256 = holed ? 0 : player.distance / 3;
    TheTrajectory.shotLength = player.distance - PinDistance256;
    TheBallPosition.x = player.ballX;
    TheBallPosition.z = player.ballY;
    AfterShotLieState = 0;
    ShotOutOfBounds = 0;
    BallInWater = 0;
    return TURN_STROKE;
}

void OnReturn(void*)
{
    for (int i = 0; i < Count(); ++i) {
        const PlayerRecord& p = Players[i];
        std::string line = "total player " + std::to_string(i) + " golfer " + std::to_string(p.golfer) + " score " +
                           std::to_string(p.score) + " skins " + std::to_string(p.skinsMoney) + " holes";
        const GolferProfile* g = p.golfer < ROSTER_SIZE ? &GolferRoster[p.golfer] : nullptr;
        for (int h = 0; h < HOLE_COUNT; ++h)
            line += (h ? "," : " ") + std::to_string(g ? g->holeScores[h] : 0);
        std::printf("%s\n", line.c_str());
    }
    std::printf("result holewinner %d playoffholes %d playoffdecided %d\n", HoleWinner,
                CompetitionState.PlayoffHoles, CompetitionState.PlayoffDecided);
    if (Competition())
        ReportCompetitionEnd();
    PrintNetSends(g_run.args.net);
    g_run.over = !g_run.stuck && !QuitGameRequested && SessionOver;
    const char* how = g_run.stuck ? "stuck" : (QuitGameRequested ? "left" : (SessionOver ? "over" : "returned"));
    std::printf("session %s\n", how);
    StopStallGuard();
}

// The waits of a network game, named for the stall guard: the barriers and another
// machine's turn.
int (*g_realReady)(int) = nullptr;
int (*g_realRecords)() = nullptr;
void (*g_realRemoteFrame)() = nullptr;
char g_remoteTurn[64] = "";

int ReadyWatched(int query)
{
    NoteOtherWait("the other machines at a barrier");
    const int result = g_realReady(query);
    NoteOtherWait(nullptr);
    return result;
}

int RecordsWatched()
{
    NoteOtherWait("the other machines' player records");
    const int result = g_realRecords();
    NoteOtherWait(nullptr);
    return result;
}

// Only another machine's turn shows this frame.
void RemoteFrameWatched()
{
    std::snprintf(g_remoteTurn, sizeof g_remoteTurn, "player %d's turn on another machine", CurrentPlayer);
    NoteOtherWait(g_remoteTurn);
    g_realRemoteFrame();
}

void WatchNetworkWaits(bool on)
{
    SessionNetworkCalls& net = SessionNetworkCallsForTest();
    SessionDriverCalls& calls = SessionDriverCallsForTest();
    if (on) {
        g_realReady = net.waitForPlayersReady;
        g_realRecords = net.waitForPlayerRecords;
        g_realRemoteFrame = calls.presentPlayView;
        net.waitForPlayersReady = ReadyWatched;
        net.waitForPlayerRecords = RecordsWatched;
        calls.presentPlayView = RemoteFrameWatched;
    } else if (g_realReady) {
        net.waitForPlayersReady = g_realReady;
        net.waitForPlayerRecords = g_realRecords;
        calls.presentPlayView = g_realRemoteFrame;
        g_realReady = nullptr;
    }
}

// Each panel run but the boards at a round's start and each hole and the loading
// notice leaves a picture of its first frame.
void OnPanelRun(const PanelRun& run)
{
    const std::string& folder = g_run.args.pictures;
    const bool plainBoard = (std::strcmp(run.name, "LeaderboardPanel") == 0 ||
                             std::strcmp(run.name, "MatchBoardPanel") == 0) && run.arg == 0;
    // The optimisation is logged after its own frames: no panel of its own follows.
    const bool noPicture = std::strcmp(run.name, "EventLoadingPanel") == 0 || std::strcmp(run.name, "Optimise") == 0;
    if (!folder.empty() && !plainBoard && !noPicture) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", PanelRunCount());
        const std::string path = folder + "/" + number + "-" + run.name + ".bmp";
        HostSaveNextFrameAs(path.c_str());
        std::printf("picture %s panel %s arg %d round %d\n", number, run.name, run.arg,
                    CompetitionState.CompetitionRound);
    }
    ScreenLinesPanelRun(run);
    ReportPanelRun(run);
}

// Practice as the practice screen leaves it: the kind of the course (1 the target course, 2
// the practice course), the target shots and the repeats it offers. Without them a target
// course would end after one shot: no shot is left to play.
void ApplyPracticeScreen(const GameArguments& a)
{
    if (a.type != GameTypePractice)
        return;
    int kind = COURSE_KIND_NORMAL;
    for (const Course* c = Courses ? Courses->head : nullptr; c; c = c->next)
        if (static_cast<int>(c->number) == a.course)
            kind = c->kind;
    GameOptions.targetBalls = static_cast<int16_t>(kind == COURSE_KIND_TARGET ? 1 : (kind == COURSE_KIND_PRACTICE ? 2 : 0));
    GameOptions.targetShots = a.targets > 0 ? static_cast<int16_t>(a.targets)
                                            : PracticeScreenChoice(TARGET_SHOT_CHOICES, TARGET_SHOT_CHOICE_COUNT,
                                                                   GameOptions.targetShots);
    GameOptions.practiceRepeats =
        PracticeScreenChoice(PRACTICE_REPEAT_CHOICES, PRACTICE_REPEAT_CHOICE_COUNT, GameOptions.practiceRepeats);
}

void ApplyShowSwitches(const GameArguments& a)
{
    GameOptions.computerShotsShown = a.show ? 1 : 0;
    // The player's fixed-camera setting: no camera flights between shots.
    if (a.fixed)
        GameOptions.softwareFixedCamera = 1;
}

// Nobody answers a scripted human's hole introduction; every other game's goes on by
// itself, as nothing else would ever choose Continue.
void SetIntroSeam()
{
    const GameArguments& a = g_run.args;
    bool scriptedHuman = false;
    for (int i = 0; i < Count(); ++i)
        scriptedHuman |= (Players[i].flags & PLAYER_HUMAN) != 0;
    if (a.autoPlay || a.quick)
        scriptedHuman = false;
    SetHoleIntroAutoContinue(scriptedHuman ? 0 : INTRO_AUTO_CONTINUE_MS);
}

// The front end's passes: the first sets the game up as the switches ask and starts it,
// the second quits.
int FrontEndPass(FrontEndShell*, int)
{
    if (g_run.passes++ > 0)
        return 0;
    const GameArguments& a = g_run.args;
    if (!a.net.join.empty()) {
        if (!JoinNetworkGame(a.net))
            return 0;
        ApplyShowSwitches(a);
        ApplyGameSetup();
        SetIntroSeam();
        StartStallGuard();
        return 1;
    }
    // A saved game starts as the load screen starts it: no set-up, the session resumes;
    // the run's switches, not the file's options, say how it is shown.
    if (!a.save.load.empty()) {
        const int loaded = LoadSavedGameForRun(a.save);
        ApplyShowSwitches(a);
        g_run.loadedCompetition = loaded && (TourMode || ChampionshipMode);
        if (g_run.loadedCompetition) {
            // The event's report, with the human players the file holds.
            std::vector<int> humans;
            for (int i = 0; i < Count(); ++i)
                if (IsCreatedGolfer(Players[i].golfer))
                    humans.push_back(Players[i].golfer);
            StartCompetitionReport(humans, true);
        }
        SetIntroSeam();
        if (loaded)
            StartStallGuard();
        return loaded;
    }
    GameType = static_cast<uint8_t>(a.type);
    int humans = 0;
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        const int16_t golfer = i < static_cast<int>(a.golfers.size()) ? static_cast<int16_t>(a.golfers[i]) : EMPTY_SLOT;
        SlotGolfers[i] = golfer;
        GameOptions.OptionSlotGolfers[i] = golfer;
        if (golfer != EMPTY_SLOT && golfer >= ROSTER_SIZE - 4)
            ++humans;
    }
    HumanPlayerCount = static_cast<int16_t>(humans);
    GameOptions.ComputerPlayerCount = static_cast<int16_t>(a.golfers.size() - humans);
    CourseNumber = static_cast<uint8_t>(a.course);
    HoleNumber = static_cast<uint8_t>(a.type == GameTypePractice ? a.hole - 1 : 0);
    NineSelection = static_cast<uint8_t>(a.nine);
    ApplyShowSwitches(a);
    ApplyPracticeScreen(a);
    if (a.askOptimise) {
        // The sample driver never asks; the switch makes it ask once at the first tee.
        GameOptions.optimisePrompt = 1;
        if (TheLibraryBlock && TheDisplay && TheDisplay->driverIndex < TheLibraryBlock->driverCount &&
            TheDisplay->driverIndex < LIBRARY_MAX_DRIVERS)
            TheLibraryBlock->drivers[TheDisplay->driverIndex].askOptimise = 1;
    }
    if (Competition()) {
        // As the front end starts an event: the event or stage it has reached.
        CompetitionState.TourEvent = static_cast<int8_t>(a.event);
        CompetitionState.ChampionshipStage = static_cast<uint8_t>(a.stage);
        GameOptions.pairingMode = static_cast<int16_t>(a.pairing);
        GameOptions.ComputerPlayerCount = 0;
        StartCompetitionReport(a.golfers);
    }
    if (a.gimmes)
        GameOptions.gimmeOption = 1;
    if (a.mulligans >= 0)
        GameOptions.mulliganOption = static_cast<int16_t>(a.mulligans);
    if (a.commentator >= 0)
        GameOptions.commentator = static_cast<int16_t>(a.commentator);
    // The set-up goes to the guests as the front end holds it, counts included.
    PlayerCount = static_cast<int16_t>(a.golfers.size());
    if (!a.net.host.empty() && !HostNetworkGame(a.net, humans))
        return 0;
    ApplyGameSetup();
    SetIntroSeam();
    StartStallGuard();
    return 1;
}

// --front-end: every pass is the real front end; a game it starts is played as the
// switches ask, and the front end comes back after it.
int (*g_realFrontEnd)(FrontEndShell*, int) = nullptr;

// What the front end set up: the game, then each player's golfer as the roster holds it.
void PrintFrontEndGame(int number)
{
    std::printf("game %d type %d course %d hole %d resumed %d\n", number, static_cast<int>(GameType),
                static_cast<int>(CourseNumber), HoleNumber + 1, ResumingSave ? 1 : 0);
    const int count = PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
    for (int i = 0; i < count; ++i) {
        const int index = Players[i].golfer;
        if (index < 0 || index >= ROSTER_SIZE) {
            std::printf("golfer slot %d index %d\n", i, index);
            continue;
        }
        const GolferProfile& g = GolferRoster[index];
        std::string bag;
        for (int c = 0; c < GOLFER_BAG_SIZE; ++c)
            bag += (c ? "," : "") + std::to_string(g.bag[c]);
        std::string looks;
        for (int l = 0; l < GOLFER_LOOK_COUNT; ++l)
            looks += (l ? "," : "") + std::to_string(g.looks[l]);
        std::printf("golfer slot %d index %d model %d bag %s looks %s name %.*s\n", i, index, GolferModelNumber(g),
                    bag.c_str(), looks.c_str(), static_cast<int>(strnlen(g.name, sizeof g.name)), g.name);
    }
}

int RealFrontEndPass(FrontEndShell* shell, int unused)
{
    g_run.frontEndRan = true;
    if (g_run.stuck)
        g_run.anyStuck = true;
    g_run.stuck = false;
    const int play = g_realFrontEnd ? g_realFrontEnd(shell, unused) : 0;
    if (play) {
        g_run.passes++;
        PrintFrontEndGame(g_run.passes);
        SetFrontEndResumed(ResumingSave != 0);
        // The options are the player's: only the camera switch is the run's.
        if (g_run.args.fixed)
            GameOptions.softwareFixedCamera = 1;
        SetIntroSeam();
        StartStallGuard();
    }
    return play;
}

void RunSeededGame(const char* commandLine)
{
    if (g_run.args.seeded)
        SetRandomState(g_run.args.seed);
    RunGame(commandLine);
}

void NoMovie() {}

}  // namespace

bool WantsGameMode(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--game") == 0 || std::strcmp(argv[i], "--front-end") == 0)
            return true;
    return WantsLoad(argc, argv) || WantsNetJoin(argc, argv);
}

int RunGameMode(int argc, char** argv)
{
    g_run = GameRun{};
    ResetHoleLines();
    ResetSaveSwitches();
    if (const int bad = Parse(argc, argv, g_run.args))
        return bad;
    OuterLoopCalls& loop = OuterLoopCallsForTest();
    if (g_run.args.frontEnd) {
        g_realFrontEnd = loop.runFrontEnd;
        loop.runFrontEnd = RealFrontEndPass;
    } else {
        loop.runFrontEnd = FrontEndPass;
    }
    loop.playIntroMovie = NoMovie;
    loop.playCreditsMovie = NoMovie;
    EntryModesForTest().runGame = RunSeededGame;
    const SessionObserver observer{nullptr, OnTurnStarting, OnStroke, OnHole, nullptr, OnReturn};
    SetSessionObserver(&observer);
    // Nobody is there to press Enter: each board shows one frame.
    SetPanelRunAnswer(1);
    if (!g_run.args.pictures.empty()) {
        std::error_code error;
        std::filesystem::create_directories(g_run.args.pictures, error);
        if (error)
            return Usage("cannot make the folder " + g_run.args.pictures);
    }
    SetPanelRunObserver(OnPanelRun);
    WatchNetworkWaits(true);
    SetScreenLines(g_run.args.screens);
    SetCommentaryLines(g_run.args.commentary);
    SessionDriverCalls& calls = SessionDriverCallsForTest();
    if (g_run.args.quick)
        calls.runPlayerTurn = QuickTurn;
    else if (g_run.args.autoPlay || g_run.args.autoShots)
        calls.runPlayerTurn = AutoTurn;
    // Every screen after the shot answers as a computer's, so nobody need be scripted.
    if (g_run.args.autoPlay || g_run.args.quick) {
        calls.recordStroke = AutoRecordStroke;
        calls.showMatchHoleResult = AutoMatchResult;
        if (OthersScreensAnswered()) {
            calls.showStrokeHoleResult = AutoStrokeResult;
            SetPanelAnswerHook(AnswerNotices);
        }
    }

    (void)WinMain(0, 0, "-nointro", 0);
    StopCompetitionReport();
    const bool sessionLost = NetworkSessionLost() && InNetworkGame();
    StopNetworkReport();
    SetPanelRunObserver(nullptr);
    SetPanelRunAnswer(0);
    SetPanelAnswerHook(nullptr);
    WatchNetworkWaits(false);
    StopStallGuard();
    SetScreenLines(false);
    SetCommentaryLines(false);
    SetHoleIntroAutoContinue(0);
    if (g_run.args.frontEnd) {
        // A program that never got its window (a script that does not parse, say) ran nothing.
        if (!g_run.frontEndRan) {
            std::fprintf(stderr, "holerun: the front end did not start\n");
            return 1;
        }
        if (g_run.stuck || g_run.anyStuck) {
            std::fprintf(stderr, "holerun: a game started from the front end did not end\n");
            return 1;
        }
        return 0;
    }
    if (g_run.passes == 0) {
        std::fprintf(stderr, "holerun: the game did not start\n");
        return 1;
    }
    if (sessionLost && !g_run.over)
        std::fprintf(stderr, "holerun: network session lost\n");
    return g_run.over ? 0 : 1;
}
