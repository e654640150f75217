// A frame of the golfer set-up screen with its turning 3D preview, in the front end's
// 640x480x16 display: the screen's update and drawing, the shell around it, the present.
// Needs the sample install that `make bench` writes.
#include "bench/bench_game.h"

#include <benchmark/benchmark.h>

#include "frontend/screens/golfer_setup_screen.h"
#include "frontend/shell/backdrop.h"
#include "frontend/shell/front_end_screen.h"
#include "frontend/shell/front_end_shell.h"
#include "platform/display/drawing.h"
#include "platform/core/input.h"
#include "session/golfer_roster.h"
#include "session/players.h"

namespace {

void BM_GolferSetupFrame(benchmark::State& state)
{
    bench_game::StopGame();
    SetHostBackendForTest(HostBackend::NULL_HOST);
    SetVirtualClockForTest(1);
    // Every frame counts as seen: the drawing is what is measured.
    HostSetEveryFrameSeenForTest(1);
    if (!bench_game::UsePrivateRegistry() || !CreateMainWindow(0, 0, "", 1) || !InitGraphics("") ||
        SetStartDisplay() != 0) {
        state.SkipWithError("no sample install, or the front end's display is missing");
        bench_game::StopGame();
        return;
    }
    BuildGolferRoster();
    HumanPlayerCount = 1;
    SlotGolfers[0] = 84;
    if (InitInput() != 0) {
        state.SkipWithError("no input");
        bench_game::StopGame();
        return;
    }
    FrontEndShell shell{};
    CreateFrontEndShell(&shell);
    FrontEndScreen* screen = shell.golferSetupScreen;
    shell.currentScreen = screen;
    screen->Enter();
    if (!TheDisplay || TheDisplay->width != 640 || TheDisplay->height != 480 || TheDisplay->bitsPerPixel != 16 ||
        static_cast<GolferSetupScreen*>(screen)->preview.model < 0)
        state.SkipWithError("the display is not 640x480x16, or the preview has no model");
    char hint[128];
    for (auto _ : state) {
        ReadFrontEndInput(&shell);
        hint[0] = '\0';
        screen->Update(hint, static_cast<int>(sizeof hint));
        DrawBackdrop();
        screen->Draw();
        UpdateShellControls(&shell);
        DrawFrontEndShell(&shell);
        PresentFrame();
    }
    screen->Leave();
    DestroyFrontEndShell(&shell);
    ShutdownInput();
    ResetGolferRoster();
    bench_game::StopGame();
}
BENCHMARK(BM_GolferSetupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
