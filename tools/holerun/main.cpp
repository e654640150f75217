// holerun: the game's own code on one hole, headless, for scripts and tests. It starts
// the platform as the game does, loads the hole asked for with one player on the tee,
// shows it until Space is pressed, does what its switches ask and leaves as the game
// leaves. Output: one `word value ...` line per result. Exit codes: 0 ran to its end,
// 1 the game did not (the reason on standard error), 2 a bad argument. With --game it
// plays a whole game instead (tools/holerun/game_mode.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/system/environment.h"
#include "host/window/input_script.h"
#include "host/sound/sound.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "media/sound/effects.h"
#include "platform/display/display.h"
#include "media/commentary/shot_commentary.h"
#include "platform/core/entry.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/core/outer_loop.h"
#include "session/game_options.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/swing/aiming.h"
#include "simulation/view/camera.h"
#include "simulation/swing/club_choice.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/green_overlay.h"
#include "simulation/swing/mouse_swing.h"
#include "simulation/course/hole_start.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/shot/ball_drop.h"
#include "simulation/shot/play_shot.h"
#include "simulation/view/view_scripts.h"
#include "ingame_ui/flow/ingame_view.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/weather.h"
#include "simulation/physics/wind.h"
#include "simulation/view/world_view.h"
#include "tools/holerun/game_mode.h"
#include "tools/holerun/screen_lines.h"
#include "tools/holerun/switches.h"

namespace {

// These codes index InputState::keys, which holds the mouse's left button in the same table as the
// keyboard.
constexpr int KEY_LEFT_BUTTON = 1;
constexpr int KEY_RETURN = 13;
constexpr int KEY_SPACE = 32;
// Frames a wait may take before the run counts as stuck (about 20 minutes of game time).
constexpr int MAX_WAIT_FRAMES = 60000;

// What the switches of a one-hole run asked for. -1 marks a number that was not given: main then
// keeps the value the game chose itself, while Parse refuses a missing course or hole. The 0/1
// fields are plain on/off switches.
struct Options {
    int course = -1;
    int hole = -1;
    int golfer = 0;
    int human = 0;
    int method = -1;
    int club = -1;
    int power = -1;
    int swing = 0;
    int aim = 0;
    int shot = 0;
    int view = -1;
    int fixed = 0;
    int replay = -1;
    int drop = 0;
};

int Usage(const std::string& what)
{
    return UsageError(what);
}

// Strict decimal reading: the whole text must be a number within low..high, and *value is written
// only on success. "12x" fails because strtol stops at the x. A missing or empty text is refused
// first, since strtol would read "" as 0 with nothing left over. An overflowing number is clamped
// by strtol to the ends of long, outside the ranges Parse passes.
bool Number(const char* text, int low, int high, int* value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < low || v > high)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// 0 on success, else the exit code of a bad argument.
int Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        // Reads the argument after the switch and steps over it only when it is valid. When the
        // switch is the last argument, next is null and Number refuses it.
        auto take = [&](int low, int high, int* value) {
            if (!Number(next, low, high, value))
                return false;
            ++i;
            return true;
        };
        // The switch table is asked before the chain below, so that a switch which exists but
        // belongs to whole games gets a message pointing to --game instead of "unknown switch".
        if (!FindSwitch(a, MODE_ONE_HOLE))
            return Usage(FindSwitch(a, MODE_ANY) ? a + " is a switch of whole games (--game)" : "unknown switch " + a);
        bool ok = true;
        if (a == "--course")
            ok = take(0, 255, &o.course);
        else if (a == "--hole")
            ok = take(1, 255, &o.hole);
        else if (a == "--golfers")
            ok = take(0, ROSTER_SIZE - 1, &o.golfer);
        else if (a == "--method")
            ok = take(0, 3, &o.method);
        else if (a == "--club")
            ok = take(2, 15, &o.club);
        else if (a == "--power")
            ok = take(0, 100, &o.power);
        else if (a == "--human")
            o.human = 1;
        else if (a == "--swing")
            o.swing = 1;
        else if (a == "--aim")
            o.aim = 1;
        else if (a == "--shot")
            o.shot = 1;
        else if (a == "--view")
            ok = take(0, 255, &o.view);
        else if (a == "--fixed")
            o.fixed = 1;
        else if (a == "--replay")
            ok = take(0, 255, &o.replay);
        else if (a == "--drop")
            o.drop = 1;
        else
            return Usage("unknown switch " + a);
        if (!ok)
            return Usage("bad value for " + a);
    }
    if (o.course < 0 || o.hole < 0)
        return Usage("--course and --hole are needed");
    return 0;
}

// Looks a course up by its own number, not its place in the list. Null when there is no list or no
// such number, which main reports as a bad argument.
const Course* FindCourse(int number)
{
    for (const Course* c = Courses ? Courses->head : nullptr; c; c = c->next)
        if (static_cast<int>(c->number) == number)
            return c;
    return nullptr;
}

int Pressed(const InputState* in, int key) { return in && (in->keys[key].state & KEY_PRESSED) != 0; }

// Shows the hole until Space; 0 when it came, 1 when the wait never ended.
int WaitForSpace()
{
    for (int frame = 0; frame < MAX_WAIT_FRAMES; ++frame) {
        DrawAndPresentPlayView();
        const InputState* in = ReadInputFor("Space on the hole");
        // Null input or a request to quit ends the wait as a failure, so main skips the club, aim,
        // swing and shot steps and exits with 1. Running out of frames gives the same result.
        if (!in || QuitGameRequested)
            return 1;
        if (Pressed(in, KEY_SPACE))
            return 0;
    }
    return 1;
}

// Runs the swing of the given method and prints what it left in TheShotSettings. Methods 0 and 1
// use the meter and 2 the mouse; any other takes no input and gets perfect accuracy at the power
// already set.
void Swing(int method)
{
    ShowSwingMeter();
    ResetSwingMeter();
    SwingMeter.meterVisible = 1;
    // Stays -1 for the methods without a meter, which leaves out the "top" line for them.
    int32_t top = -1;
    if (method == 0 || method == 1) {
        RunMeterSwing(method);
        top = TheShotCommentary.swingPower;
    } else if (method == 2) {
        RunMouseSwingLoop();
    } else {
        TheShotSettings.accuracy = METER_PERFECT;
    }
    // Read before FinishSwing because "shotpower" below prints the same field after it: "power" is
    // the value swung, "shotpower" the value the shot goes on with.
    const int32_t power = TheShotSettings.power;
    FinishSwing();
    if (top >= 0)
        std::printf("top %d\n", top);
    std::printf("power %d\n", power);
    std::printf("accuracy %d\n", TheShotSettings.accuracy);
    std::printf("hookslice %d\n", TheShotSettings.hookSlice);
    std::printf("shotpower %d\n", TheShotSettings.power);
}

// Stands in for the turn menu's aiming until Return.
int Aim()
{
    ShowTrail = 1;
    TrailAllowed = 1;
    HandleAimInput(nullptr);
    // One prediction before the loop, so that a trajectory for the starting aim exists even if no
    // input ever changes it.
    RunShotPrediction();
    ClassifyShotResult();
    for (int frame = 0; frame < MAX_WAIT_FRAMES; ++frame) {
        const InputState* in = ReadInputFor("Return to end the aim");
        if (!in || QuitGameRequested)
            return 1;
        // Return is looked at before the click, so a click released in that same frame is neither
        // handled nor printed.
        if (Pressed(in, KEY_RETURN))
            return 0;
        const bool click = (in->keys[KEY_LEFT_BUTTON].state & KEY_RELEASED) != 0;
        int32_t gx = -1, gz = -1;
        // Taken before HandleAimInput can change the aim, so the printed point is the one under
        // the cursor when the click came. gx and gz are printed only when ground is nonzero.
        const int ground = click ? GroundPointUnderCursor(in->mouseX, in->mouseY, gx, gz) : 0;
        const int changed = HandleAimInput(in);
        // The prediction must follow a changed aim before the click line is printed, or its
        // landing point would belong to the old aim.
        if (changed) {
            RunShotPrediction();
            ClassifyShotResult();
        }
        if (click) {
            if (!ground || !changed) {
                std::printf("click %d %d nothing\n", in->mouseX, in->mouseY);
            } else {
                // The mask keeps the low 12 bits of the aim, so the line shows 0..4095: an aim of
                // 4100 prints as 4, and -1 as 4095.
                std::printf("click %d %d ground %d %d aim %d power %d landing %d %d\n", in->mouseX, in->mouseY, gx,
                            gz, TheShotSettings.aim & 0xFFF, TheShotSettings.power, TheTrajectory.landingX,
                            TheTrajectory.landingZ);
            }
        }
        DrawAndPresentPlayView();
    }
    return 1;
}

// One line of what the shot left: the path's points and checksum, the rest, lie, yards
// to the pin and the flags.
void PrintShot(const char* word)
{
    const uint32_t sum = TrajectoryChecksum();
    const int lie = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z));
    // PinDistance256 counts 256ths of a yard and the division drops the fraction: 2700 prints as
    // 10. The checksum covers the path's points, so two runs can be compared without printing each
    // point.
    std::printf("%s result %d points %d checksum %08x rest %d %d lie %d yards %d holed %d oob %d water %d\n", word,
                ShotResult, TheTrajectory.count, sum, TheBallPosition.x, TheBallPosition.z, lie, PinDistance256 / 256,
                ShotHoled, ShotOutOfBounds, BallInWater);
}

// With a sound file: where the strike lies in it, and the effects the flight queued.
void PrintShotSounds()
{
    if (!std::getenv(HOST_ENV_SOUND) || !HostSoundDeviceOpen())
        return;
    // The display's paused total is added to the flight's start before the device's opening tick
    // is taken off: a start of 5000 with 300 paused and an opening at 1300 prints 4000. The sum is
    // unsigned, and the cast to int shows a strike before the opening as a negative number.
    const uint32_t paused = TheDisplay ? TheDisplay->pausedTotal : 0;
    std::printf("sound impact %d\n", static_cast<int>(FlightStartTime + paused - HostSoundDeviceOpenTick()));
    for (int i = 0; i < QueuedEffectCount(); ++i) {
        const QueuedEffect* e = QueuedEffectAt(i);
        std::printf("effect key %u sample %u volume %u\n", e->key, e->sample, e->volume);
    }
}

// Plays the shot, then its replay and the drop when asked for. Each later step is skipped once the
// game is asked to quit, and the lines come out in that order.
void PlayOneShot(const Options& o, const GolferProfile& golfer)
{
    Players[0].flags = static_cast<uint8_t>(Players[0].flags | PLAYER_SHOW_SHOT);
    FixedCameraMode = static_cast<uint8_t>(o.fixed);
    MoveCameraToShot();
    // --view wins over the golfer's own view script. It has to be set before PlayShot for the
    // flight to be shown with it.
    ViewScriptIndex = static_cast<uint8_t>(o.view >= 0 ? o.view : golfer.viewScript);
    PlayShot(1);
    PrintShot("shot");
    PrintShotSounds();
    if (o.replay >= 0 && !QuitGameRequested) {
        // The flag is raised only around the second PlayShot, which takes no new swing, and
        // lowered again so that nothing later is treated as a replay. The "replay" line has the
        // same fields as the "shot" line, so the two can be compared.
        ShotShownAgain = 1;
        ReplayViewScriptIndex = static_cast<uint8_t>(o.replay);
        PlayShot(0);
        ShotShownAgain = 0;
        PrintShot("replay");
    }
    // The drop needs a ball in the water; otherwise --drop prints nothing. The "shot" line above
    // has already given the place and lie before it.
    if (o.drop && BallInWater && !QuitGameRequested) {
        PlaceBallManually();
        std::printf("drop %d %d lie %d\n", TheBallPosition.x, TheBallPosition.z,
                    LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Line buffering sends each result out at its newline even when the output is a pipe or a
    // file, so a script can follow the run, and lines already printed survive a run that is
    // killed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (WantsHelp(argc, argv)) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    // A damaged input script is refused before any window is made, in every mode.
    std::string scriptError;
    if (!HostCheckInputScript(scriptError)) {
        std::fprintf(stderr, "holerun: %s\n", scriptError.c_str());
        return 1;
    }
    // Decided before Parse, which would refuse the switches of a whole game.
    if (WantsGameMode(argc, argv))
        return RunGameMode(argc, argv);
    Options o;
    if (const int bad = Parse(argc, argv, o))
        return bad;
    if (InitSystem(0, 0, "", 0) != 0) {
        std::fprintf(stderr, "holerun: the platform did not come up\n");
        return 1;
    }
    (void)InitGameData();
    SetDefaultOptions();
    const Course* course = FindCourse(o.course);
    // The course list is looked at only once the game data is up, so this bad argument, unlike
    // those Parse finds, has to take the platform down again before it returns.
    if (!course || static_cast<uint32_t>(o.hole) > course->holeCount) {
        FreeGameData();
        ShutdownSystem();
        return Usage("no such course or hole");
    }
    if (EnterInGame() != 0) {
        std::fprintf(stderr, "holerun: the in-game display did not come up\n");
        FreeGameData();
        ShutdownSystem();
        return 1;
    }
    CourseNumber = static_cast<uint8_t>(o.course);
    // --hole counts from 1 and HoleNumber from 0: --hole 1 is stored as 0.
    HoleNumber = static_cast<uint8_t>(o.hole - 1);
    PlayerCount = 1;
    CurrentPlayer = 0;
    Players[0] = PlayerRecord{};
    Players[0].golfer = static_cast<uint8_t>(o.golfer);
    Players[0].flags = o.human ? PLAYER_HUMAN : 0;
    Players[0].clubSlot = FIRST_BAG_SLOT;
    // A reference into the roster, so --method changes the golfer's entry for the rest of the run
    // and Swing later gets the same method. Without --method the entry keeps its own.
    GolferProfile& golfer = GolferRoster[o.golfer];
    if (o.method >= 0)
        golfer.swingMethod = static_cast<uint8_t>(o.method);
    PrepareHole();
    ApplyWeatherOptions();
    ApplyWeatherState();
    InitWind();
    // Copied after PrepareHole, once the ball has its place on the hole. The record's ballY takes
    // the ball's z, the second ground axis, not its height.
    Players[0].ballX = static_cast<int16_t>(TheBallPosition.x);
    Players[0].ballY = static_cast<int16_t>(TheBallPosition.z);
    UpdateDistanceToPin();
    // Scales the distance by 256/44, multiplying first to keep the fraction: 100 becomes 581,
    // where dividing first would give 512.
    Players[0].distance = (TheTrajectory.distanceToPin * 256) / 44;
    TheShotSettings.power = 100;
    TheShotSettings.meterPower = 100;
    // The club is chosen after the distance and full power are set, so that the choice does not
    // rest on values left from before.
    AutoSelectClub();
    SetFullDisplayWindow();
    UpdateShotHeading(0);
    SetCameraMode(CAMERA_BEHIND_GOLFER);
    BallVisible = 1;
    std::printf("course %d hole %d\n", o.course, o.hole);
    std::printf("club %d slot %d\n", TheShotSettings.club, Players[0].clubSlot);

    int result = WaitForSpace();
    if (result == 0) {
        // Applied after the wait, so the hole is first shown with the club the game chose. A
        // second "club" line then gives the one asked for.
        if (o.club >= 0) {
            Players[0].clubSlot = static_cast<uint8_t>(o.club);
            SetupClubForShot();
            std::printf("club %d slot %d\n", TheShotSettings.club, Players[0].clubSlot);
        }
        // Follows the club set-up, so the power asked for is the last one written before the aim
        // and the swing. Both power fields are set alike, then the shot state is saved with them.
        if (o.power >= 0) {
            TheShotSettings.power = o.power;
            TheShotSettings.meterPower = o.power;
            SaveShotState();
        }
        // The order is aim, swing, shot, each working on the settings the one before left. An aim
        // that ends in failure stops the rest.
        if (o.aim)
            result = Aim();
        if (result == 0 && o.swing)
            Swing(golfer.swingMethod);
        if (result == 0 && o.shot)
            PlayOneShot(o, golfer);
    }
    if (result != 0)
        std::fprintf(stderr, "holerun: the input ended before the run did\n");
    (void)LeaveInGame();
    // Everything is taken down in the reverse order of the start, also after a failed run, and
    // result still becomes the exit code.
    FreeGameData();
    ShutdownSystem();
    return result;
}
