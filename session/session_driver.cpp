#include "session/session_driver.h"

#include "ingame_ui/flow/hole_intro.h"
#include "ingame_ui/flow/hole_results.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/flow/hole_map_overlay.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/turn/player_turn.h"
#include "media/commentary/commentary.h"
#include "media/commentary/event_commentary.h"
#include "media/commentary/speech_streamer.h"
#include "media/sound/session_sounds.h"
#include "media/sound/sound_manager.h"
#include "network/game_messages.h"
#include "network/network.h"
#include "frontend/shell/ball_snapshot.h"
#include "host/window/input_script.h"
#include "host/window/window.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "platform/display/library_entries.h"
#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rounds_field.h"
#include "session/rule_helpers.h"
#include "session/competition/standings.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/physics/cup_collision.h"
#include "simulation/view/camera.h"
#include "simulation/swing/club_choice.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/physics/weather.h"
#include "simulation/physics/wind.h"
#include "simulation/view/world_view.h"

uint8_t QuitGameRequested = 0;
uint8_t CommentaryEnabled = 0;
uint8_t PinIndex = 0xFF;
uint8_t SessionOver = 0;
uint8_t HoleLoopDone = 0;
uint8_t TurnLoopDone = 0;
uint8_t ResumingSave = 0;
uint8_t TurnInProgress = 0;
uint8_t HoleIntroPending = 0;
int16_t ShotReplayPending = 0;
uint8_t SideALast = 0;
uint8_t SideBLast = 0;
uint8_t RoundReservedByte = 0;

const uint8_t MulliganRuleTable[6] = {0, 1, 2, 2, 2, 3};
const uint8_t MulligansAllowedTable[6] = {0, 0, 5, 10, 20, 0};

namespace {

constexpr int HOLE_LOAD_HOLD_MS = 3000;
constexpr int LIE_TEE_SPOT = -1;
constexpr int LIE_ON_GREEN = 4;
constexpr uint8_t CLUB_PUTTER_ID = 18;
// In-game texts of section 38 shown when another machine's player takes a choice.
constexpr int TEXT_SECTION_CHOICES = 38;

int IsHostFlag()
{
    return IsHost;
}

NetConnection* CurrentConnection()
{
    return NetworkConnection;
}

const SessionNetworkCalls REAL_NETWORK = {
    NetSendWeather,        NetSendSkinsState,    NetSendGameSetup,         NetSendCourseHole,
    NetSendPinPosition,    NetSendCurrentPlayer, NetSendAllPlayers,        NetSendRoundState,
    NetSendSignal,         NetSendWalkToBall,    NetSendWalkToWaitingSpot, NetSendWalkOffGreen,
    RefreshSessionDesc,    WaitForPlayerRecords, WaitForPlayersReady,      PollNetwork,
    IsPlayerLocal,         IsHostFlag,           CurrentConnection,        MachineOfPlayer,
    HostMachine,           CheckNetSessionSplit,
};
SessionNetworkCalls g_net = REAL_NETWORK;

void PresentPlayView()
{
    ShowMouseCursor(0);
    Begin2DDrawing();
    DrawGameView(0);
    End2DDrawing();
    PresentFrame();
}

const SessionDriverCalls REAL_CALLS = {
    RunPlayerTurn,       HoleIntroScreen,       ShowMatchHoleResult,     ShowStrokeHoleResult, RunMessagePanel,
    [] { (void)RunCardPanel(); }, AskOptimiseAtStart,    SetupRound,              SwitchToNextHole,     RecordStroke,
    EndOfHoleScoring,    FinishRound,           ShowEndOfRoundResults,   FinishCompetitionRound, RunLeaderboard,
    RunMatchBoard,       WalkGolferToBall,      WalkGolferToWaitingSpot, WalkGolferOffGreen,   StopGolferWalking,
    PresentPlayView,
};
SessionDriverCalls g_calls = REAL_CALLS;

SessionObserver g_observer{};

int Count()
{
    if (PlayerCount < 0)
        return 0;
    return PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount;
}

int8_t CurrentCourseKind()
{
    return CurrentCourse ? CurrentCourse->kind : static_cast<int8_t>(COURSE_KIND_NORMAL);
}

bool OnTargetCourse()
{
    return CurrentCourseKind() == COURSE_KIND_TARGET;
}

bool InCompetition()
{
    return TourMode || ChampionshipMode;
}

bool MatchGame()
{
    return GameType == GameTypeMatchPlay || GameType == GameTypeSkins || GameType == GameTypeFourball ||
           GameType == GameTypeFoursomes;
}

// Saved games and settings reach here: an option outside the tables reads as none.
int MulliganIndex()
{
    const int option = GameOptions.mulliganOption;
    return option >= 0 && option < 6 ? option : 0;
}

// 1/256 yard from the ball to the pin, as the whole game measures it at a tee.
int32_t DistanceToPin(int16_t x, int16_t z)
{
    const int64_t dx = static_cast<int64_t>(x) - PinPosition.x;
    const int64_t dz = static_cast<int64_t>(z) - PinPosition.z;
    const uint32_t squared = static_cast<uint32_t>(dx * dx + dz * dz);
    return static_cast<int32_t>((static_cast<int64_t>(IntSqrt(squared)) * 2560) / 440);
}

void EndSession()
{
    SessionOver = 1;
    HoleLoopDone = 1;
    TurnLoopDone = 1;
}

// The first display driver of type 300 runs the display.
bool OnDefaultDriver()
{
    return TheDisplay && TheDisplay->driverIndex == FindDefaultDriver();
}

bool OfferOptimise()
{
    const LibraryBlock* block = TheLibraryBlock;
    if (!block || !TheDisplay)
        return false;
    const int driver = TheDisplay->driverIndex;
    if (driver < 0 || driver >= block->driverCount || driver >= LIBRARY_MAX_DRIVERS)
        return false;
    if (!block->drivers[driver].askOptimise)
        return false;
    if (GameOptions.optimisePrompt)
        return true;
    if (!TheAppWindow || !TheAppWindow->installKey.open)
        return true;
    GolfFlags stored{};
    return LoadDriverOptions(TheAppWindow->installKey, driver, &stored) == 0;
}

// The play view's window: the whole display, its aspect corrected for a screen of
// another shape.
void SetPlayViewWindow()
{
    const int width = TheDisplay ? TheDisplay->width : 640;
    const int height = TheDisplay ? TheDisplay->height : 480;
    int screenWidth = 0, screenHeight = 0;
    HostGetScreenSize(&screenWidth, &screenHeight);
    if (screenWidth <= 0 || screenHeight <= 0) {
        screenWidth = width;
        screenHeight = height;
    }
    DisplayWindow.x = 0;
    DisplayWindow.y = 0;
    DisplayWindow.width = static_cast<int16_t>(width);
    DisplayWindow.height = static_cast<int16_t>(height);
    DisplayWindow.zoom = 1.0f;
    DisplayWindow.aspect = height > 0 ? (static_cast<float>(width) * static_cast<float>(screenHeight)) /
                                            (static_cast<float>(height) * static_cast<float>(screenWidth))
                                      : 1.0f;
}

void StartSession()
{
    SetCommentator(-1);
    HoleLoopDone = 0;
    TurnLoopDone = 0;
    TurnInProgress = 0;
    ClearChatInput();
    ClearInput();

    FixedCameraMode = (GameOptions.softwareFixedCamera && OnDefaultDriver()) ? 1 : 0;
    StaticViewOn = 0;
    ShotCommentaryOn = GameType != GameTypePractice ? 1 : 0;

    if (!ResumingSave) {
        PinIndex = 0xFF;
        MulligansOn = 1;
        ProArcMode = (GameOptions.proArcOption == 1 && !TourMode) ? 1 : 0;
        CompetitionState.PlayoffDecided = 0;
        CompetitionState.PlayoffHoles = 0;
        GridMode = static_cast<uint8_t>(GameOptions.gridBits);
        CompetitionState.CompetitionStage = 1;
        RoundFinished = 0;
        CommentaryEnabled = GameOptions.commentator != 3 ? 1 : 0;
        WeatherChanged = 1;
        EnableSpeech(CommentaryEnabled);
        ApplyWeatherOptions();
        SelectCourseHole(CourseNumber, HoleNumber);
        RequestWeatherComment();
        if (GameType == GameTypePractice && !DemoMode) {
            const int8_t kind = CurrentCourseKind();
            if (kind == COURSE_KIND_PRACTICE || kind == COURSE_KIND_TARGET) {
                CommentaryEnabled = 0;
                EnableSpeech(0);
                MulligansOn = 0;
                GimmeState = GIMME_OFF;
                ShotCommentaryOn = 0;
            }
            if (kind == COURSE_KIND_TARGET) {
                if (!TargetStatsHolder) {
                    TargetStatsHolder = static_cast<TargetStats**>(MemAlloc(sizeof(TargetStats*)));
                    if (TargetStatsHolder)
                        *TargetStatsHolder = nullptr;
                } else {
                    DestroyTargetStats(TargetStatsHolder);
                }
                CreateTargetStats(TargetStatsHolder, PlayerCount);
            }
        }
    } else {
        ComputeParTotals();
        // The set the round's own set-up made active, so that the resumed round plays as
        // the unbroken one would have.
        (void)CopyStageScoreTable(ScoreRowSetForRound());
    }

    if (g_net.isHost()) {
        g_net.sendWeather();
        g_net.sendSkinsState(0);
        g_net.sendGameSetup(0);
    }
    if (NetConnection* connection = g_net.networkConnection())
        g_net.refreshSessionDesc(connection);
    g_net.waitForPlayerRecords();
}

// Round loop step 2; false when the session ends here.
bool StartNewRound()
{
    CurrentPlayer = 0;
    const int rule = MulliganRuleTable[MulliganIndex()];
    const int allowed = MulligansAllowedTable[MulliganIndex()];
    for (PlayerRecord& player : Players) {
        player.skinsMoney = 0;
        player.score = 0;
        player.clubSlot = FIRST_BAG_SLOT;
        if (player.golfer < ROSTER_SIZE)
            GolferRoster[player.golfer].teeOrder = 0;
        player.mulliganRule = static_cast<uint8_t>(rule);
        player.mulligansAllowed = static_cast<uint8_t>(allowed);
        player.mulligansUsed = 0;
    }
    g_calls.setupRound();
    g_net.waitForPlayersReady(1);
    if (g_net.isHost())
        g_net.sendCourseHole(0);
    g_net.waitForPlayersReady(1);

    if (HoleNumber == 18 || NineSelection == 3 || QuitGameRequested) {
        EndSession();
        HoleNumber = 0;
        NineSelection = 1;
        return false;
    }
    if (InCompetition()) {
        HoleNumber = 0;
        ApplyInvitationalCourse();
    } else if (GameType != GameTypePractice) {
        HoleNumber = NineSelection == 2 ? 9 : 0;
    }
    SideALast = 0;
    SideBLast = 3;
    ComputeParTotals();
    return true;
}

// The ball of player i goes to the tee that suits its golfer.
void PutOnTee(int i)
{
    PlayerRecord& player = Players[i];
    if (TargetStatsHolder && *TargetStatsHolder && OnTargetCourse()) {
        if (const TeeRecord* tee = GetTeeRecord(i)) {
            player.ballX = static_cast<int16_t>(tee->x);
            player.ballY = static_cast<int16_t>(tee->z);
        }
        if (const PinRecord* pin = GetPinRecord(i)) {
            PinPosition.x = static_cast<int16_t>(pin->x);
            PinPosition.z = static_cast<int16_t>(pin->z);
        }
    } else if (CurrentHoleMap && CurrentHoleMap->tees) {
        const uint8_t category = player.golfer < ROSTER_SIZE ? GolferRoster[player.golfer].category : 0;
        const uint8_t wanted = category == CATEGORY_PROFESSIONAL ? 1 : (category == CATEGORY_AMATEUR ? 0 : 0xFF);
        for (int32_t t = 0; t < CurrentHoleMap->teeCount; ++t) {
            const TeeRecord& tee = CurrentHoleMap->tees[t];
            player.ballX = static_cast<int16_t>(tee.x);
            player.ballY = static_cast<int16_t>(tee.z);
            if (tee.kind == wanted)
                break;
        }
    }
    player.clubSlot = FIRST_BAG_SLOT;
    player.lie = 0;
    player.strokes = 0;
    player.lastShotLength = 0;
    player.waypointIndex = 0;
    player.cameraMode = 0;
    TeeSpot = {player.ballX, player.ballY};
    player.flags = static_cast<uint8_t>(player.flags & ~PLAYER_HOLE_STATE_MASK);
}

void SetUpHole()
{
    TurnInProgress = 0;
    ShotOutOfBounds = 0;
    TurnLoopDone = 0;
    TheShotSettings.putting = 0;
    DestroyGolfers();
    (void)CreateGolfers(Players, GolferRoster, Count());
    ApplyInvitationalCourse();

    if (g_net.isHost())
        g_net.sendCourseHole(0);
    g_net.waitForPlayersReady(1);

    PauseClock(0);
    const uint32_t t0 = GetGameTime();
    g_calls.switchToNextHole();
    InitWind();
    if (InCompetition())
        ApplyWeatherState();
    else
        ApplyWeatherOptions();
    while (static_cast<int32_t>(GetGameTime() - t0) < HOLE_LOAD_HOLD_MS) {
    }

    if (g_net.isHost())
        g_net.sendPinPosition(PinPosition.x, PinPosition.height, PinPosition.z);
    g_net.waitForPlayersReady(1);

    if (!ResumingSave) {
        HoleIntroPending = 1;
        CurrentPlayer = static_cast<int16_t>(FirstPlayerOnTee());
    }
    for (int i = 0; i < Count(); ++i) {
        if (!ResumingSave)
            PutOnTee(i);
        PlayerRecord& player = Players[i];
        player.distance = DistanceToPin(player.ballX, player.ballY);
        player.previousDistance = player.distance;
    }
    PlaceGolfersAtWaitingSpots();

    if (OnTargetCourse()) {
        if (const TeeRecord* tee = GetTeeRecord(0))
            TeeSpot = {static_cast<int16_t>(tee->x), static_cast<int16_t>(tee->z)};
        if (const PinRecord* pin = GetPinRecord(0)) {
            PinPosition.x = static_cast<int16_t>(pin->x);
            PinPosition.z = static_cast<int16_t>(pin->z);
        }
    }
    SetupHoleMap();
}

bool LocalOrHostSender(const NetEventReport& report, int p)
{
    return report.sender != 0 && (report.sender == g_net.machineOfPlayer(p) || report.sender == g_net.hostMachine());
}

// The host now plays p's seat itself: the machine that played it is gone (its player may
// have been lost before this machine became the host).
bool TakenOverHere(int p, bool humanAtStart)
{
    return g_net.isHost() && ((humanAtStart && !(Players[p].flags & PLAYER_HUMAN)) || g_net.isPlayerLocal(p));
}

// The current player p is played on another machine: wait, drawing the play view, until
// that machine (or the host) reports the turn done. True when that machine was lost first
// and this one, the host now, is to end the turn itself. holeWinner: the hole's winner as the
// shooter showed it in its match result; its later report of the turn carries the winner as
// the hole's scoring left it (the match's, on a round's last hole).
bool RemoteTurnLoop(int p, bool humanAtStart, int8_t& holeWinner, int menuResult)
{
    // The turn menu ends on the turn's report too (a machine that took over a lost player
    // before it shot reports the turn without a shot this machine waited for): that report
    // is not heard again here.
    if (menuResult == NETEV_END_TURN_LOOP)
        TurnLoopDone = 1;
    NetEventReport e = menuResult == NETEV_TURN_DONE ? NetEventReport{NETEV_TURN_DONE, 0} : g_net.pollNetwork();
    bool ended = e.event == NETEV_TURN_DONE && (menuResult == NETEV_TURN_DONE || LocalOrHostSender(e, p));
    while (!ended && !QuitGameRequested) {
        switch (e.event) {
        case NETEV_SHOW_MATCH_RESULT:
            holeWinner = HoleWinner;
            if (!g_net.isPlayerLocal(p)) {
                ShowMouseCursor(1);
                g_calls.showMatchHoleResult(0);
            }
            break;
        case NETEV_SHOW_HOLE_RESULT:
            if (!g_net.isPlayerLocal(p)) {
                ShowMouseCursor(1);
                g_calls.showStrokeHoleResult();
            }
            break;
        case NETEV_PLAYER_LOST:
        case NETEV_SESSION_LOST:
        case NETEV_BECAME_HOST:
            // The machine playing p is gone: the host plays the turn's end itself.
            if (TakenOverHere(p, humanAtStart))
                return true;
            break;
        case NETEV_END_TURN_LOOP:
            if (LocalOrHostSender(e, p))
                TurnLoopDone = 1;
            break;
        case NETEV_MULLIGAN:
            ShowMouseCursor(1);
            HostInputMark("notice");
            g_calls.runMessagePanel(InGameText(TEXT_SECTION_CHOICES, 6));
            break;
        case NETEV_GIMMIE:
            ShowMouseCursor(1);
            HostInputMark("notice");
            g_calls.runMessagePanel(InGameText(TEXT_SECTION_CHOICES, 5));
            break;
        case NETEV_DROP:
            ShowMouseCursor(1);
            HostInputMark("notice");
            g_calls.runMessagePanel(InGameText(TEXT_SECTION_CHOICES, 8));
            break;
        case NETEV_REHIT:
            ShowMouseCursor(1);
            HostInputMark("notice");
            g_calls.runMessagePanel(InGameText(TEXT_SECTION_CHOICES, 7));
            break;
        default:
            break;
        }
        // The loss may have been taken before this wait began (the turn screen reads the
        // network too, and goes on past a lost player): the seat says so all the same.
        if (TakenOverHere(p, humanAtStart))
            return true;
        g_calls.presentPlayView();
        if (!ended) {
            e = g_net.pollNetwork();
            if (e.event == NETEV_TURN_DONE && LocalOrHostSender(e, p))
                ended = true;
            // Nothing to show: wait a little, so that the game's clock keeps to the network's
            // while the other machine plays on or its loss is noticed.
            else if (e.event == NETEV_NONE)
                PaceNetworkWait();
        }
    }
    return false;
}

// Another machine's stroke, as its records and the replayed shot hold it: every machine
// tells its observer the same strokes and holes.
void HearRemoteStroke(int p, int hole, int8_t holeWinner)
{
    const uint8_t complete = TurnLoopDone ? 1 : 0;
    const StrokeReport report{p, hole, TheShotSettings.club, BallInWater, ShotOutOfBounds, complete, holeWinner};
    if (g_observer.strokeRecorded)
        g_observer.strokeRecorded(g_observer.context, report);
    if (complete && g_observer.holeScored)
        g_observer.holeScored(g_observer.context, hole);
}

// The end of p's turn on the machine that played it: tell the others, then walk.
void ReportLocalTurn(int p)
{
    g_net.sendAllPlayers();
    g_net.sendSkinsState(0);
    g_net.sendRoundState();
    g_net.sendCourseHole(0);
    if (TurnLoopDone)
        g_net.sendSignal(NETMSG_END_TURN_LOOP);
    g_net.sendCurrentPlayer(CurrentPlayer);
    g_net.sendSignal(NETMSG_TURN_DONE);

    const int c = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : p;
    if (LieAt(Players[c].ballX, Players[c].ballY) == LIE_TEE_SPOT || OnTargetCourse()) {
        g_calls.walkGolferToWaitingSpot(p);
        g_net.sendWalkToWaitingSpot(p);
    } else if (LieAt(Players[p].ballX, Players[p].ballY) == LIE_ON_GREEN) {
        g_calls.walkGolferOffGreen(p);
        g_net.sendWalkOffGreen(p);
    } else {
        g_calls.walkGolferToBall(p);
        g_net.sendWalkToBall(p);
    }
}

// Turn steps 1 to 11: the current player's shot set up.
void SetUpTurn()
{
    g_net.waitForPlayersReady(1);
    if (g_net.isHost()) {
        g_net.sendSkinsState(0);
        g_net.sendCurrentPlayer(CurrentPlayer);
    }
    g_net.waitForPlayerRecords();

    const int c = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : 0;
    PlayerRecord& player = Players[c];
    if (OnTargetCourse()) {
        if (const TeeRecord* tee = GetTeeRecord(c)) {
            player.ballX = static_cast<int16_t>(tee->x);
            player.ballY = static_cast<int16_t>(tee->z);
        }
        if (const PinRecord* pin = GetPinRecord(c)) {
            PinPosition.x = static_cast<int16_t>(pin->x);
            PinPosition.z = static_cast<int16_t>(pin->z);
        }
    }
    if (LieAt(player.ballX, player.ballY) == LIE_TEE_SPOT)
        TeeSpot = {player.ballX, player.ballY};

    player.flags = static_cast<uint8_t>(player.flags | PLAYER_SHOW_SHOT);
    if (!(player.flags & PLAYER_HUMAN) && GameOptions.computerShotsShown == 0 && !DemoMode)
        player.flags = static_cast<uint8_t>(player.flags & ~PLAYER_SHOW_SHOT);

    TheWindState.baseDirection = TheWindState.currentDirection;
    CloseSpeech();
    LoadGolferModel();
    if (RoundReservedByte == 0)
        RoundReservedByte = 2;

    const GolferProfile* golfer = player.golfer < ROSTER_SIZE ? &GolferRoster[player.golfer] : nullptr;
    CurrentCameraMode = player.cameraMode;
    if (golfer) {
        ViewScriptIndex = golfer->viewScript;
        if (!g_net.isPlayerLocal(c))
            ReplayViewScriptIndex = golfer->viewScript;
    }

    TheShotSettings.ballLieState = player.lie;
    TheBallPosition.x = player.ballX;
    TheBallPosition.z = player.ballY;
    TheBallPosition.height = GroundHeightIfLoaded(player.ballX, player.ballY);
    if (ShotReplayPending == 0) {
        AutoSelectClub();
        TheShotSettings.spinState = 0;
        TheShotSettings.spinAmount = 0;
    } else {
        TheShotSettings.putting = TheShotSettings.club == CLUB_PUTTER_ID ? 1 : 0;
    }
    SnapshotBallPosition(&GolferSpot);
    CameraTarget = {TheBallPosition.x, TheBallPosition.z};
    ShotReplayPending = 0;
    if (player.strokes == 0)
        AimFromTeeRequest = 1;

    if (LibraryEntries.ResetGolfTimer_)
        LibraryEntries.ResetGolfTimer_();
    if (LibraryEntries.GolferTreeHide_)
        LibraryEntries.GolferTreeHide_(CurrentGolferModel());
    SetPlayViewWindow();
    if (!DemoMode && OfferOptimise())
        g_calls.askOptimiseAtStart();
    TurnInProgress = 1;
}

// Turn step 14 for a stroke played here.
void BookStroke(int p)
{
    HideSwingMeter();
    InTurnFlag = 0;
    if (QuitGameRequested)
        return;
    StrokeReport report{p, HoleNumber, TheShotSettings.club, BallInWater, ShotOutOfBounds, 0, -1};
    const int hole = HoleNumber;
    HostInputMark("stroke");
    const int complete = g_calls.recordStroke();
    report.holeComplete = complete ? 1 : 0;
    report.holeWinner = HoleWinner;
    if (g_observer.strokeRecorded)
        g_observer.strokeRecorded(g_observer.context, report);
    if (!complete)
        return;
    if (!QuitGameRequested && MatchGame())
        g_calls.showMatchHoleResult(1);
    if (!QuitGameRequested) {
        g_calls.endOfHoleScoring();
        if (g_observer.holeScored)
            g_observer.holeScored(g_observer.context, hole);
    }
    TurnLoopDone = 1;
    // The demo plays one hole; its hole loop ends with the session.
    if (QuitGameRequested || DemoMode) {
        SessionOver = 1;
        HoleLoopDone = 1;
    }
}

// One turn; true when it was aborted.
bool PlayTurn()
{
    SetUpTurn();
    bool aborted = false;
    if (HoleIntroPending && !DemoMode && !ResumingSave) {
        SetRainLoopVolume(1);
        HostInputMark("intro");
        g_calls.holeIntroScreen();
        if (HoleNumber == 18) {
            EndSession();
            aborted = true;
        } else {
            HoleIntroPending = 0;
        }
    } else if (ResumingSave) {
        SetRainLoopVolume(1);
        HoleIntroPending = 0;
    }

    g_net.waitForPlayersReady(1);
    if (ResumingSave) {
        SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -1, 0);
        ResumingSave = 0;
    }
    if (GimmeState == GIMME_TAKEN)
        GimmeState = GIMME_ON;

    if (aborted || QuitGameRequested)
        return aborted;
    AimFromTeeRequest = 1;
    TurnBallX = static_cast<int16_t>(TheBallPosition.x);
    TurnBallZ = static_cast<int16_t>(TheBallPosition.z);
    RoundFinished = 0;
    const int p = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : 0;
    if (g_observer.turnStarting)
        g_observer.turnStarting(g_observer.context);
    NoteTurnMachine(g_net.machineOfPlayer(p));
    const bool localTurn = g_net.isPlayerLocal(p) != 0;
    if (!localTurn)
        HostInputMark("watch");
    else if (Players[p].flags & PLAYER_HUMAN)
        HostInputMark("turn");
    const int hole = HoleNumber;
    const int r = g_calls.runPlayerTurn();
    const bool humanAtStart = (Players[p].flags & PLAYER_HUMAN) != 0;
    if (r == 0) {
        EndSession();
        aborted = true;
        HideSwingMeter();
    } else if (r == 1) {
        BookStroke(p);
    } else {
        HideSwingMeter();
    }

    if (aborted || QuitGameRequested)
        return aborted;
    if (g_net.isPlayerLocal(p)) {
        ReportLocalTurn(p);
    } else {
        g_calls.stopGolferWalking(p);
        // A shot shown from another machine leaves out the shooter's water test (the shooter
        // makes the drop); the ball at rest still tells this machine's stroke line it is wet.
        if (r == TURN_REMOTE_SHOT && !ShotOutOfBounds)
            CheckBallInWater();
        // The shot's own record, sent before it: a report of the turn would change it.
        const int32_t strokesBefore = Players[p].strokes;
        // Without a match result shown (no match game), the winner as the turn's report left it.
        int8_t holeWinner = INT8_MIN;
        const bool lost = RemoteTurnLoop(p, humanAtStart, holeWinner, r);
        if (lost && r == TURN_REMOTE_SHOT && !QuitGameRequested && Players[p].strokes == strokesBefore) {
            // Lost after its shot and before its report: the replay left the ball where the
            // shot put it, so this machine ends the flight as the shooter does (a replay
            // leaves that out), books the stroke from there and reports the turn as the lost
            // one would have.
            if (HandleOutOfBounds() == 0)
                CheckBallInWater();
            BookStroke(p);
            if (!QuitGameRequested)
                ReportLocalTurn(p);
        } else {
            if (lost)
                g_net.sendSignal(NETMSG_TURN_DONE);
            if (r == TURN_REMOTE_SHOT && !QuitGameRequested)
                HearRemoteStroke(p, hole, holeWinner == INT8_MIN ? HoleWinner : holeWinner);
        }
    }
    g_net.waitForPlayersReady(1);
    return false;
}

// Hole steps 9 to 12, after the turn loop.
void FinishHole(bool aborted)
{
    ShowMouseCursor(1);
    MuteAmbientLoops();
    if (!QuitGameRequested && !aborted)
        StartGolferAction(GOLFER_NEUTRAL_POSE);
    if (InCompetition() && !aborted && !QuitGameRequested && !RoundFinished) {
        if (GameType == GameTypeStrokePlay) {
            BuildLeaderboard();
            g_calls.runLeaderboard(0);
        } else if (GameType == GameTypeMatchPlay) {
            g_calls.runMatchBoard(0);
        }
    }

    // Past the round's last hole the round is over, whatever the flag says now: a round
    // state another machine sent before that hole was scored can arrive in the hole's last
    // barrier and clear it, and this machine would then play a hole the round does not have.
    if (!aborted && RoundPlayedOut())
        RoundFinished = 1;
    if (RoundFinished && !aborted) {
        if (!QuitGameRequested && g_calls.finishRound()) {
            if (GameType == GameTypeStrokePlay && PlayerCount == 1) {
                if (!DemoMode)
                    g_calls.runCardPanel();
                HoleLoopDone = 1;
            } else if (!DemoMode && GameType != GameTypePractice) {
                RoundFinished = 1;
                g_calls.showEndOfRoundResults();
                SessionOver = static_cast<uint8_t>(g_calls.finishCompetitionRound());
                HoleLoopDone = 1;
            }
        }
        if (DemoMode) {
            HoleLoopDone = 1;
            SessionOver = 1;
        }
    }

    if (GameType == GameTypePractice && !aborted) {
        if (DemoMode || QuitGameRequested) {
            HoleLoopDone = 1;
            SessionOver = 1;
        } else if (CurrentCourseKind() == COURSE_KIND_PRACTICE) {
            // Counted down in the options themselves; a count already at 0 or below (a
            // finished practice, or a bad value) plays the hole once and stays at 0.
            GameOptions.practiceRepeats = static_cast<int16_t>(GameOptions.practiceRepeats - 1);
            if (GameOptions.practiceRepeats <= 0) {
                GameOptions.practiceRepeats = 0;
                HoleLoopDone = 1;
                SessionOver = 1;
            }
            HoleNumber = 0;
        } else {
            HoleLoopDone = 1;
            SessionOver = 1;
        }
    }
    if (aborted) {
        HoleLoopDone = 1;
        SessionOver = 1;
    }
}

void PlayHole()
{
    SetUpHole();
    bool aborted = false;
    do {
        aborted = PlayTurn();
    } while (!TurnLoopDone && !QuitGameRequested);
    FinishHole(aborted);
}

void PlayRound()
{
    CloseSpeech();
    UnloadHole();
    RemoveGolferAnimations();
    ShotReplayPending = 0;
    TheShotSettings.spinState = 0;
    HoleLoopDone = 0;
    if (!ResumingSave && !StartNewRound())
        return;
    while (!QuitGameRequested) {
        PlayHole();
        if (HoleLoopDone)
            break;
    }
    if (g_observer.roundEnded)
        g_observer.roundEnded(g_observer.context);
}

void Returned()
{
    if (g_observer.sessionReturned)
        g_observer.sessionReturned(g_observer.context);
}

}  // namespace

int ScoreRowSetForRound()
{
    const bool tourStrokePlay = TourMode && !ChampionshipMode && GameType == GameTypeStrokePlay;
    return tourStrokePlay && CompetitionState.CompetitionStage == 4 ? 2 : 1;
}

void PlayGameSession()
{
    NoteNetGameUnderWay(1);
    StartSession();
    while (!QuitGameRequested) {
        PlayRound();
        if (SessionOver || QuitGameRequested)
            break;
    }
    // A network game played to its end alone may have been one half of a split session:
    // then it did not end, it was lost.
    if (!QuitGameRequested && g_net.checkSessionSplit)
        (void)g_net.checkSessionSplit();
    Returned();
    NoteNetGameUnderWay(0);
}

void SetSessionObserver(const SessionObserver* observer)
{
    g_observer = observer ? *observer : SessionObserver{};
}

SessionNetworkCalls& SessionNetworkCallsForTest()
{
    return g_net;
}

SessionDriverCalls& SessionDriverCallsForTest()
{
    return g_calls;
}

void ResetSessionDriverGlobals()
{
    QuitGameRequested = 0;
    CommentaryEnabled = 0;
    PinIndex = 0xFF;
    SessionOver = 0;
    HoleLoopDone = 0;
    TurnLoopDone = 0;
    ResumingSave = 0;
    TurnInProgress = 0;
    HoleIntroPending = 0;
    ShotReplayPending = 0;
    SideALast = 0;
    SideBLast = 0;
    RoundReservedByte = 0;
    g_net = REAL_NETWORK;
    g_calls = REAL_CALLS;
    g_observer = SessionObserver{};
}
