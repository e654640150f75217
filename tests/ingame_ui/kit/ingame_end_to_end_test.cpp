// The sample install's in-game display at 640x480x16 on the null host and the virtual
// clock, brought up as the program enters a game, driven by an input script: a panel
// closed by its OK button, a slide menu over a list chosen with Alt, Down and Enter, and
// a wait loop in which closing the window brings up the quit menu twice (N carries on,
// G leaves the game). The frames are checked pixel by pixel and kept for a person under
// BIRDWOOD_TEST_FRAMES.
#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/frame_file.h"
#include "host/window/window.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/flow/quit_menu.h"
#include "ingame_ui/kit/slide_menu.h"
#include "ingame_ui/turn/swing_panels.h"
#include "ingame_ui/kit/ui_frame.h"
#include "ingame_ui/kit/widgets.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/core/outer_loop.h"
#include "platform/text/string_tables.h"
#include "session/session_driver.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

// The sample fonts' colours: the large and small white fonts, the highlight yellow.
constexpr uint32_t WHITE = 0xF0F0F0;
constexpr uint32_t YELLOW = 0xFFE040;
constexpr uint32_t HOVER_RED = 0xE04030;

// The script's times count from the first look at the input, before the display comes
// up: the test starts its loops at SCRIPT_START.
constexpr uint32_t SCRIPT_START = 20000;
const char SCRIPT[] =
    "# The panel: the pointer onto its OK button, then a click.\n"
    "20100 mousemove 320 264\n"
    "20400 mousedown 1\n"
    "20440 mouseup 1\n"
    "# The slide menu: Alt slides it in, Down selects the second item, Enter chooses it.\n"
    "20600 mousemove 100 400\n"
    "20800 keydown ALT\n"
    "20840 keyup ALT\n"
    "21500 keydown DOWN\n"
    "21540 keyup DOWN\n"
    "21700 keydown RETURN\n"
    "21740 keyup RETURN\n"
    "# The wait loop: the window asked to close, carry on; again, leave the game.\n"
    "22600 close\n"
    "22900 keydown N\n"
    "22940 keyup N\n"
    "23300 close\n"
    "23600 keydown G\n"
    "23640 keyup G\n";

bool AnyPixel(const HostImage& frame, int x0, int y0, int x1, int y1, uint32_t rgb)
{
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (FramePixel(frame, x, y) == FrameColour(rgb))
                return true;
    return false;
}

// A box with a title and the Normal button, laid out as a simple in-game notice is: the
// script's click lands on its OK button.
class TitledPanel : public Panel {
public:
    void Open() override
    {
        PanelInit(this);
        SelectGameFont(-1, 0, 0);
        const int titleWidth = GetTextWidth(Title());
        SelectGameFont(-7, 0, 0);
        const int buttonWidth = GetTextWidth(InGameText(34, 0)) + (2 * UiLayout[WidgetMargin]);
        const int buttonHeight = GetLineHeight();
        w = (titleWidth > buttonWidth ? titleWidth : buttonWidth) + (2 * UiLayout[TextMarginX]);
        h = UiLayout[LineTwoOffset] + buttonHeight;
        PanelFitToScreen(this);
        PanelAddNormalButton(this);
    }
    void Draw() override
    {
        DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
        SelectGameFont(-1, 0, 0);
        SetTextAlignment(1);
        PrintStringAt(Title(), x + (w / 2), y + UiLayout[TitleOffset]);
        PanelDrawWidgets(this);
    }
    static const char* Title() { return InGameText(34, 7); }
};

int Chosen = -1;
void ChooseItem(MenuItem* item)
{
    Chosen = item->id;
}

class InGameEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample = BuildDir() + "/install";
        const std::string registry = BuildDir() + "/registry";
        if (BuildDir().empty() || !fs::exists(sample + "/GOLFDATA/SCENEDD.DLL") || !fs::exists(registry))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        install.WriteString("DDResStart", "640x480x16");
        install.WriteString("DDResGame", "640x480x16");
        frames = install.folder + "/frames";
        fs::create_directories(frames);
        const std::string script = install.folder + "/input";
        std::ofstream(script) << SCRIPT;
        setenv("BIRDWOOD_FRAMES", frames.c_str(), 1);
        HostReadFrameEnvironmentForTest();
        setenv("BIRDWOOD_INPUT", script.c_str(), 1);
        SetHostBackendForTest(HostBackend::NULL_HOST);
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        ResetDisplayLibraryForTest();
        QuitGameRequested = 0;
        ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
        scriptZero = HostTickCount();
        ASSERT_EQ(InitInput(), 0);
        ASSERT_NE(InitGraphics(""), nullptr);
        ASSERT_EQ(EnterInGame(), 0);
        started = true;
    }
    void TearDown() override
    {
        if (started) {
            FreeInGameFonts();
            FreeInGameSprites();
            FreeLanguageStrings();
        }
        ShutdownInput();
        ShutdownGraphics();
        DestroyMainWindow();
        ResetDisplayLibraryForTest();
        ResetWindowForTest();
        ResetClockForTest();
        QuitGameRequested = 0;
        unsetenv("BIRDWOOD_FRAMES");
        HostReadFrameEnvironmentForTest();
        unsetenv("BIRDWOOD_INPUT");
    }

    // The last presented frame, kept under the name.
    HostImage LastFrame(const char* name)
    {
        const std::string file = HostFrameFileName(frames.c_str(), HostPresentedFrameCount());
        return Frame(file, name);
    }
    HostImage FrameNumber(uint32_t number, const char* name)
    {
        return Frame(HostFrameFileName(frames.c_str(), number), name);
    }
    HostImage Frame(const std::string& file, const char* name)
    {
        HostImage image;
        EXPECT_TRUE(ReadFrameFile(file, &image)) << file;
        EXPECT_TRUE(KeepTestFrame(file, name));
        return image;
    }

    TestInstall install{"ingame-e2e"};
    std::string sample;
    std::string frames;
    bool started = false;
    uint32_t scriptZero = 0;
};

TEST_F(InGameEndToEndTest, APanelASlideMenuAndTheQuitMenuFromAScript)
{
    ASSERT_EQ(TheDisplay->width, 640);
    ASSERT_EQ(TheDisplay->bitsPerPixel, 16);
    ASSERT_NE(InGameSprites, nullptr);
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
    const uint32_t now = HostTickCount();
    ASSERT_LT(now - scriptZero, SCRIPT_START) << "the start took longer than the script allows";
    HostSleep(SCRIPT_START - (now - scriptZero));

    // 1. A titled panel with its OK button, until the click.
    TitledPanel titled;
    Panel* panel = &titled;
    panel->Open();
    ASSERT_NE(panel->widgets, nullptr);
    const Widget* button = panel->widgets->widgets[0];
    const int bx = button->x, by = button->y, bw = button->w, bh = button->h;
    panel->Close();
    RunPanel(panel);
    EXPECT_EQ(QuitGameRequested, 0);
    EXPECT_GE(HostTickCount() - scriptZero, SCRIPT_START + 400) << "the panel closed before the click";
    {
        const HostImage shot = LastFrame("ingame-panel");
        const int x = panel->x, y = panel->y, w = panel->w, h = panel->h;
        EXPECT_EQ(FramePixel(shot, x + 2, y + (h / 2)), FrameColour(BOX_A.centre));
        EXPECT_EQ(FramePixel(shot, x - 8, y + (h / 2)), FrameColour(BOX_A.highlight));  // the frame's outer edge
        EXPECT_EQ(FramePixel(shot, x + (w / 2), y - 7), FrameColour(BOX_A.light));
        EXPECT_EQ(FramePixel(shot, x - 20, y + (h / 2)), 0);                          // outside: the black view
        EXPECT_EQ(FramePixel(shot, bx + 1, by + 1), FrameColour(BOX_A.centre));       // the button's face
        EXPECT_TRUE(AnyPixel(shot, bx, by, bx + bw, by + bh, HOVER_RED)) << "the OK label, under the pointer";
        EXPECT_TRUE(AnyPixel(shot, x, y, x + w, by, WHITE)) << "the title";
        ASSERT_LE(by + bh, y + h);
    }

    // 2. A slide menu over four items, in a loop of its own.
    MenuItem items[5] = {
        {0, 0, -1, MENU_TEXT, "First", 0, ChooseItem},  {1, 0, -1, MENU_TEXT, "Second", 0, ChooseItem},
        {2, 0, -1, MENU_TEXT, "Third", 0, ChooseItem},  {3, 0, -1, MENU_TEXT, "Fourth", 0, ChooseItem},
        {0, 0, -1, MENU_END, nullptr, 0, nullptr},
    };
    MenuList list{};
    MenuListInit(&list, -1, items);
    MenuListSetFonts(&list, GameFonts[3], GameFonts[5], GameFonts[4]);
    MenuListSetArrows(&list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    SlideMenu slide{};
    SlideMenuInit(&slide, &list, InGameSprite(FRAME_SLIDE_TAB));
    uint32_t halfFrame = 0, shownFrame = 0;
    int halfX = 0;
    bool wasChosen = false;
    for (int frame = 0; frame < 1000 && !(wasChosen && slide.state == SLIDE_HIDDEN); frame++) {
        InputState* input = ReadInput();
        if (!RunUiFrame(input))
            SlideMenuUpdate(&slide, input, 1);
        wasChosen = wasChosen || Chosen >= 0;
        ClearScreen();
        Begin2DDrawing();
        SlideMenuDraw(&slide);
        End2DDrawing();
        PresentFrame();
        if (slide.state == SLIDE_IN && !halfFrame && GetGameTime() - slide.startTime >= 250) {
            halfFrame = HostPresentedFrameCount();
            halfX = slide.x;
        }
        if (slide.state == SLIDE_SHOWN && list.selected == 1)
            shownFrame = HostPresentedFrameCount();
    }
    EXPECT_EQ(Chosen, 1);
    EXPECT_EQ(slide.state, SLIDE_HIDDEN);
    ASSERT_NE(halfFrame, 0u);
    ASSERT_NE(shownFrame, 0u);
    {
        const HostImage half = FrameNumber(halfFrame, "ingame-slide-half");
        EXPECT_GT(halfX, 640 - slide.w);
        EXPECT_LT(halfX, 640 - 8);
        const int boxX = halfX + slide.marginX;
        EXPECT_EQ(FramePixel(half, boxX - 8, slide.y + (slide.h / 2)), FrameColour(BOX_A.highlight));
        EXPECT_EQ(FramePixel(half, boxX - 12, slide.y + (slide.h / 2)), 0);
        EXPECT_TRUE(AnyPixel(half, 640 - 12, 30, 640, 46, 0xFFE040)) << "the tab's chevron";

        const HostImage shown = FrameNumber(shownFrame, "ingame-slide-shown");
        const int x = 640 - slide.w + slide.marginX;
        const int y = slide.y + slide.marginY;
        EXPECT_EQ(FramePixel(shown, x - 8, y + 4), FrameColour(BOX_A.highlight));
        EXPECT_EQ(FramePixel(shown, x + 1, y + 1), FrameColour(BOX_A.centre));
        // Rows stand on their bottom lines: First, Second (selected, yellow), Third.
        const int row = 9;  // the small "Hi" fonts' line height at 640 pixels
        // The list as it lay while shown (it has moved out with the box since).
        ASSERT_FALSE(list.flags & MENU_LIST_SCROLLING);
        const int left = x + UiLayout[TextMarginX];
        const int right = 640;
        EXPECT_TRUE(AnyPixel(shown, left, y, right, y + row, WHITE)) << "First";
        EXPECT_TRUE(AnyPixel(shown, left, y + row, right, y + (2 * row), YELLOW)) << "Second, highlighted";
        EXPECT_FALSE(AnyPixel(shown, left, y + row, right, y + (2 * row), WHITE));
        EXPECT_TRUE(AnyPixel(shown, left, y + (2 * row), right, y + (3 * row), WHITE)) << "Third";
    }

    // 3. A wait loop on the frame pump: close, N carries on; close, G leaves the game.
    uint32_t quitMenuFrame = 0;
    int takenOver = 0;
    for (int frame = 0; frame < 2000 && !QuitGameRequested; frame++) {
        if (RunUiFrame(nullptr)) {
            takenOver++;
            if (!quitMenuFrame)
                quitMenuFrame = HostPresentedFrameCount();
            continue;
        }
        ClearScreen();
        PresentFrame();
    }
    EXPECT_EQ(takenOver, 2);
    EXPECT_EQ(QuitGameRequested, 1);
    EXPECT_EQ(TheAppWindow->requestFlags & REQUEST_ALT_F4, 0u);
    EXPECT_EQ(TheAppWindow->requestFlags & REQUEST_QUIT, 0u);
    ASSERT_NE(quitMenuFrame, 0u);
    {
        const HostImage shot = FrameNumber(quitMenuFrame, "ingame-quit-menu");
        QuitMenuPanel menu;
        menu.Open();
        const MenuList& rows = *menu.list;
        const int rowHeight = 9;
        EXPECT_EQ(FramePixel(shot, menu.x + 2, menu.y + (menu.h / 2)), FrameColour(BOX_A.centre));
        EXPECT_EQ(FramePixel(shot, menu.x - 8, menu.y + (menu.h / 2)), FrameColour(BOX_A.highlight));
        EXPECT_TRUE(AnyPixel(shot, menu.x, menu.y, menu.x + menu.w, rows.y, WHITE)) << "the title";
        for (int i = 0; i < 3; i++) {
            const int top = rows.y + (i * rowHeight);
            const uint32_t lit = i == 2 ? YELLOW : WHITE;  // carry on selected
            EXPECT_TRUE(AnyPixel(shot, rows.x, top, rows.x + rows.w, top + rowHeight, lit)) << "item " << i;
            EXPECT_FALSE(AnyPixel(shot, rows.x, top, rows.x + rows.w, top + rowHeight, i == 2 ? WHITE : YELLOW))
                << "item " << i;
        }
        menu.Close();
    }
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

}  // namespace

// The sensitivity column of the mouse swing's practice and its distance box, as the
// sample install draws them at 640x480: the track is longer than the knob, the buttons
// show their signs and the knob its colour.
TEST_F(InGameEndToEndTest, SensitivityColumnAndPracticeDistance)
{
    InitSwingMeterLayout();
    ModeButtonLeft = 560;
    TheTrajectory.shotLength = 150 * 256;
    SwingPracticePanel column;
    column.Open();
    column.Layout();
    ASSERT_GT(column.track.h, column.knob.h);
    EXPECT_EQ(column.w % 2, 1);
    column.distancePanel.Open();
    column.distanceShown = 1;
    ClearScreen();
    Begin2DDrawing();
    column.Draw();
    End2DDrawing();
    PresentFrame();
    const HostImage shot = LastFrame("ingame-sensitivity-column");
    const ColumnPiece& top = column.topButton;
    const ColumnPiece& bottom = column.bottomButton;
    EXPECT_EQ(FramePixel(shot, top.x + (top.w / 2), top.y + 2), FrameColour(ARROW_COLOUR)) << "the plus's upright";
    EXPECT_NE(FramePixel(shot, bottom.x + (bottom.w / 2), bottom.y + 2), FrameColour(ARROW_COLOUR)) << "no upright";
    EXPECT_EQ(FramePixel(shot, bottom.x + (bottom.w / 2), bottom.y + (bottom.h / 2)), FrameColour(ARROW_COLOUR));
    const int32_t knobY = column.KnobY(column.setting);
    EXPECT_TRUE(AnyPixel(shot, column.knob.x, knobY, column.knob.x + column.knob.w, knobY + column.knob.h, YELLOW));
    EXPECT_TRUE(AnyPixel(shot, column.x, bottom.y + bottom.h, column.x + column.w, column.y + column.h + 2, WHITE))
        << "the number";
    const Panel& box = column.distancePanel;
    EXPECT_EQ(box.y, UiLayout[MarginY]);
    EXPECT_TRUE(AnyPixel(shot, box.x, box.y, box.x + box.w, box.y + box.h, WHITE)) << "the label and the length";
    column.Close();
}
