// The shell's construction, its screen catalogue and the screen base's helpers.
#include "frontend/shell/backdrop.h"
#include "frontend/controls/buttons.h"
#include "frontend/shell/front_end_texts.h"
#include "frontend/controls/text_panels.h"
#include "platform/display/drawing.h"
#include "platform/display/sprite_sets.h"
#include "tests/frontend/shell/shell_fixture.h"

#include <cstring>
#include <vector>
#include <string>

namespace {

// Cuts a text to 19 characters, the length a screen keeps of its title, so a long text still
// compares equal to the stored one. Returning std::string makes EXPECT_EQ compare the characters
// rather than two addresses.
std::string Text(int s, int e)
{
    return std::string(FrontEndTexts[s][e]).substr(0, 19);
}

// Installs a maker that records each descriptor before the shell is built, then checks the records
// against a table and the finished shell for its links.
TEST_F(ShellTest, TheCatalogueHasItsTwentySixScreensInOrder)
{
    std::vector<ScreenDescriptor> made;
    SetScreenMakerForTest(nullptr);
    // Static storage lets the lambda below reach the list without a capture. A lambda with
    // captures would not convert to a plain function pointer.
    static std::vector<ScreenDescriptor>* record;
    record = &made;
    SetScreenMakerForTest([](const ScreenDescriptor& d, int index) -> FrontEndScreen* {
        // The check runs before the push, so the list's size is the number of screens made so far.
        // The indexes must therefore arrive as 0, 1, 2 and so on.
        EXPECT_EQ(index, static_cast<int>(record->size()));
        record->push_back(d);
        return new StubScreen(d);
    });
    CreateFrontEndShell(&shell);
    // This test creates the shell itself instead of through Build(), so it also sets the fixture's
    // flag itself.
    shellBuilt = true;
    // An assertion that stops the test, because the loop below indexes the list up to 25.
    ASSERT_EQ(made.size(), 26u);
    struct Row {
        const char* backdrop;
        int type, section, entry, frame, lit;
    };
    // Rows are in creation order, which is not type order: type 0 stands at index 24. Indexes 5 to
    // 12 are eight equal rows of type 12. In each row the lit frame is the plain frame plus 6, as
    // in 3 and 9.
    const Row rows[26] = {
        {"", 13, 0, 18, 3, 9},  {"", 13, 0, 18, 3, 9},  {"", 13, 0, 18, 3, 9},  {"", 13, 10, 16, 3, 9},
        {"", 15, 17, 0, 2, 8},  {"", 12, 0, 19, 5, 11}, {"", 12, 0, 19, 5, 11}, {"", 12, 0, 19, 5, 11},
        {"", 12, 0, 19, 5, 11}, {"", 12, 0, 19, 5, 11}, {"", 12, 0, 19, 5, 11}, {"", 12, 0, 19, 5, 11},
        {"", 12, 0, 19, 5, 11}, {"", 11, 2, 0, 0, 6},   {"CLUBSCRN", 2, 0, 20, 0, 6}, {"", 1, 0, 21, 0, 6},
        {"", 10, 0, 45, 0, 6},  {"", 8, 0, 22, 0, 6},   {"GOLFRSET", 9, 0, 23, 0, 6}, {"", 4, 0, 24, 0, 6},
        {"RECSCRN", 3, 0, 25, 0, 6}, {"SAVELOAD", 5, 0, 26, 0, 6}, {"", 6, 0, 27, 0, 6}, {"", 7, 0, 29, 0, 6},
        {"", 0, 0, 28, 0, 6},   {"", 14, 16, 0, 1, 7},
    };
    for (int i = 0; i < 26; i++) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(made[i].backdrop, rows[i].backdrop);
        EXPECT_EQ(made[i].type, rows[i].type);
        // The descriptor's title is compared over 21 characters, two more than the screen itself
        // keeps.
        EXPECT_EQ(std::string(made[i].title), std::string(FrontEndTexts[rows[i].section][rows[i].entry]).substr(0, 21));
        EXPECT_EQ(made[i].historyFrame, rows[i].frame);
        EXPECT_EQ(made[i].historyLitFrame, rows[i].lit);
        EXPECT_EQ(made[i].continuePanel, shell.continueButton);
        // The record is a copy taken when the screen was made, so this says only that no link was
        // passed in at that moment. The links are checked through defaultNext below.
        EXPECT_EQ(made[i].next, nullptr);
    }
    // Where CONTINUE leads.
    EXPECT_EQ(shell.skinsStakeScreen->defaultNext, shell.roundCourseScreen);
    EXPECT_EQ(shell.playerSelectScreens[0]->defaultNext, shell.practiceCourseScreen);
    EXPECT_EQ(shell.playerSelectScreens[1]->defaultNext, shell.roundCourseScreen);
    EXPECT_EQ(shell.playerSelectScreens[2]->defaultNext, shell.roundCourseScreen);
    EXPECT_EQ(shell.playerSelectScreens[3]->defaultNext, shell.skinsStakeScreen);
    // Entries 4 to 7 share one destination, while 0 to 3 are checked one by one because their
    // destinations differ.
    for (int t = 4; t < 8; t++)
        EXPECT_EQ(shell.playerSelectScreens[t]->defaultNext, shell.courseSelectScreen);
    EXPECT_EQ(shell.gameTypeScreen->defaultNext, shell.playerSelectScreens[0]);
    EXPECT_EQ(shell.courseSelectScreen->defaultNext, nullptr);
    EXPECT_EQ(shell.swingScreen->defaultNext, nullptr);
    EXPECT_EQ(shell.gameTypeScreen->title, Text(2, 0));
}

TEST_F(ShellTest, ScreensAreFoundByTypeAndIconsByNumber)
{
    Build();
    // The eight player-select screens share one type, and the search must give the first of them.
    EXPECT_EQ(FindScreenByType(&shell, ScreenTypePlayerSelect), shell.playerSelectScreens[0]);
    EXPECT_EQ(FindScreenByType(&shell, ScreenTypeGameType), shell.gameTypeScreen);
    EXPECT_EQ(FindScreenByType(&shell, ScreenTypeCourseSelect), shell.courseSelectScreen);
    EXPECT_EQ(FindScreenByType(&shell, ScreenTypeSkinsStake), shell.skinsStakeScreen);
    EXPECT_EQ(FindScreenByType(&shell, ScreenTypeNetworkGuest), nullptr);
    // The shell does have a swing screen, but the search by type does not give it. It is reached
    // as icon 0 through IconScreen.
    EXPECT_EQ(FindScreenByType(&shell, ScreenTypeSwing), nullptr);
    const FrontEndScreen* icons[11] = {shell.swingScreen,   shell.weatherScreen,    shell.clubSelectScreen,
                                       shell.recordsScreen, shell.networkScreen,    shell.saveLoadScreen,
                                       shell.audioScreen,   shell.displayScreen,    shell.gameOptionsScreen,
                                       shell.golferSetupScreen, shell.chatScreen};
    for (int i = 0; i < 11; i++) {
        EXPECT_EQ(IconScreen(&shell, i), icons[i]);
        // An icon's number doubles as its screen's type, so reordering either one breaks the
        // match.
        EXPECT_EQ(icons[i]->type, i);
    }
    // One past the last icon gives null rather than a screen.
    EXPECT_EQ(IconScreen(&shell, 11), nullptr);
}

TEST_F(ShellTest, TheIconsStandAtTheirPlacesWithTheirFrames)
{
    Build();
    const int ys[10] = {15, 69, 112, 158, 203, 248, 293, 330, 373, 420};
    for (int i = 0; i < 11; i++) {
        SCOPED_TRACE(i);
        const ImageButton* icon = shell.iconButtons[i];
        ASSERT_NE(icon, nullptr);
        // Icons 0 to 9 form a column at x 580. Icon 10 stands apart at (1, 334).
        EXPECT_EQ(icon->x, i < 10 ? 580 : 1);
        EXPECT_EQ(icon->y, i < 10 ? ys[i] : 334);
        EXPECT_EQ(icon->width, 56);
        // No taller than the gap to the next button (AUDIO to DISPLAY: 37).
        EXPECT_EQ(icon->height, 34);
        // Icon 9 is the last in the column and has no neighbour below, so the check stops at 8.
        // The tightest case is icon 6: 293 + 34 = 327, just above 330.
        if (i < 9)
            EXPECT_LT(icon->y + icon->height, ys[i + 1]);
        // The frames form three runs of eleven: hover is the normal frame plus 11 and focused is
        // plus 22. Icon 10 follows the same rule with 10, 21 and 32.
        EXPECT_EQ(icon->hoverFrame, i < 10 ? i + 11 : 21);
        EXPECT_EQ(icon->focusedFrame, i < 10 ? i + 22 : 32);
        EXPECT_EQ(icon->normalFrame, i);
    }
    EXPECT_STREQ(shell.iconButtons[7]->hint, FrontEndTexts[0][30]);
    EXPECT_STREQ(shell.iconButtons[8]->hint, FrontEndTexts[0][7]);
    EXPECT_STREQ(shell.iconButtons[10]->hint, FrontEndTexts[0][46]);
    for (int k = 0; k < HISTORY_SIZE; k++) {
        EXPECT_EQ(shell.historyEntries[k]->x, 147 + (70 * k));
        EXPECT_EQ(shell.historyEntries[k]->y, 422);
        // A newly built shell has no visited screens, so the history places exist but are empty.
        EXPECT_EQ(shell.historyEntries[k]->screen, nullptr);
    }
    EXPECT_EQ(shell.continueButton->y, 382);
    // The button is centred on x 320 whatever its width, and PLAY below must cover the same span.
    EXPECT_EQ(shell.continueButton->x + (shell.continueButton->width / 2), 320);
    EXPECT_EQ(shell.playButton->x, shell.continueButton->x);
    EXPECT_EQ(shell.playButton->width, shell.continueButton->width);
    EXPECT_EQ(shell.quitButton->x, 4);
    EXPECT_EQ(shell.quitButton->y, 441);
    EXPECT_EQ(shell.helpButton->x, 20);
    EXPECT_EQ(shell.helpButton->y, 465);
    EXPECT_EQ(shell.markerX, 8);
    EXPECT_EQ(shell.markerY, 104);
    EXPECT_EQ(shell.hintLineShown, 1);
    EXPECT_NE(CurrentBackdrop, nullptr);
}

// The base screen's own behaviour, with nothing of a real screen's on top.
class BareScreen : public FrontEndScreen {
public:
    explicit BareScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    // Loads only the backdrop, so a test can change backdropName and call Enter again to see the
    // effect of that alone.
    void Enter() override { LoadScreenBackdrop(this); }
    void Draw() override {}
    void Update(char*, int) override {}
    void Leave() override {}
};

// Each of the ten icon-bar buttons shows a picture of its own, in each of the looks the
// bar draws (normal, hover, focused): no two buttons hold the same pixels above their
// captions (the word starts on row 23), so the pictures alone tell them apart.
TEST_F(ShellTest, TheTenIconsShowTenDifferentPicturesInEveryLook)
{
    Build();
    const SpriteSet* icons = shell.iconSprites;
    ASSERT_NE(icons, nullptr);
    for (int look = 0; look < 3; look++) {
        SCOPED_TRACE(look);
        std::vector<std::vector<uint32_t>> pictures;
        for (int i = 0; i < 10; i++) {
            // Frame numbers here start at 1, one above those held in the icon's fields. Look 1 of
            // button 3 is 1 + 11 + 3 = 15. The eleventh frame of each run is skipped, since only
            // ten buttons are compared.
            const unsigned frame = static_cast<unsigned>(1 + (11 * look) + i);
            const SpriteFrame* f = ControlFrame(icons, frame);
            ASSERT_NE(f, nullptr) << frame;
            DrawRect clear{0, 0, 64, 40};
            // Clearing first keeps pixels of the previous picture from showing wherever this frame
            // draws nothing, which would blur the comparison.
            FillRectangle(&clear, 0);
            DrawControlFrame(icons, frame, 0, 0);
            const std::vector<uint32_t> shown = screen->Colours();
            std::vector<uint32_t> pixels;
            // Stops at row 23 to leave the caption out, or sooner if the frame is shorter. The
            // screen's pixels are stored row by row, hence y times the screen width plus x.
            for (int y = 0; y < 23 && y < f->height; y++)
                for (int x = 0; x < f->width; x++)
                    pixels.push_back(shown[static_cast<size_t>((y * ScreenWidth()) + x)]);
            // Compares with the earlier buttons of the same look only, as the list starts empty
            // for each look. Every pair is covered once.
            for (size_t j = 0; j < pictures.size(); j++)
                EXPECT_NE(pixels, pictures[j]) << "buttons " << j << " and " << i;
            pictures.push_back(pixels);
        }
    }
}

TEST_F(ShellTest, TitlesAreCutToNineteenCharactersAndAnEmptyBackdropIsBack)
{
    ScreenDescriptor d{};
    // 21 letters, so the last two, T and U, must be dropped.
    std::strcpy(d.title, "ABCDEFGHIJKLMNOPQRSTU");
    d.type = ScreenTypeRecords;
    BareScreen screen(d);
    EXPECT_STREQ(screen.title, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(screen.backToFirst, 0u);
    EXPECT_EQ(screen.continueAllowed, 1u);
    EXPECT_EQ(screen.startRequest, 0u);
    EXPECT_EQ(screen.barsLocked, 0u);
    EXPECT_FALSE(IsFlowScreenType(screen.type));
    EXPECT_TRUE(IsFlowScreenType(ScreenTypeGameType));
    screen.Enter();
    // Having a backdrop here matters for the last check: the null there must come from the failed
    // load, not from never having had one.
    ASSERT_NE(CurrentBackdrop, nullptr);
    std::strcpy(screen.backdropName, "CLUBSCRN-MISSING");
    screen.Enter();
    EXPECT_EQ(CurrentBackdrop, nullptr);
}

class LineMotionTest : public ControlsTest {};

TEST_F(LineMotionTest, StepsFollowGameTimeWhateverTheFrameRate)
{
    // Ten steps over 500 ms make 50 ms a step. Frames of 1, 16 and 120 ms do not match that
    // length, so time left over from one call has to count towards the next.
    for (uint32_t frameMs : {1u, 16u, 50u, 120u}) {
        SCOPED_TRACE(frameMs);
        At(20000);
        LineMotion m;
        LineMotionInit(&m, 8, 104, 287, 420, 10, 20);
        uint32_t t = 20000;
        // With 120 ms frames the loop stops at 20240, after four whole steps. The call at 20250
        // must then complete the fifth.
        while (t + frameMs <= 20250) {
            t += frameMs;
            At(t);
            EXPECT_TRUE(LineMotionStep(&m));
        }
        At(20250);
        EXPECT_TRUE(LineMotionStep(&m));
        EXPECT_EQ(m.steps - m.stepsLeft, 5);
        At(20500);
        // One call has to make up all five remaining steps. The call that arrives still returns
        // true, and only the one after it returns false.
        EXPECT_TRUE(LineMotionStep(&m));
        EXPECT_EQ(m.stepsLeft, 0);
        EXPECT_EQ(m.currentX, 287);
        EXPECT_EQ(m.currentY, 420);
        EXPECT_FALSE(LineMotionStep(&m));
    }
}

TEST_F(LineMotionTest, EveryMotionEndsOnItsTarget)
{
    struct Case {
        int fromX, fromY, toX, toY;
    } cases[] = {
        {8, 104, 8, 104},    // equal ends: never moves
        {147, 420, 8, 420},  // dy = 0
        {8, 104, 8, 420},    // dx = 0
        {8, 104, 11, 104},   // steps under a pixel
        {0, 0, 7, -3},
        {287, 420, 8, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toX);
        At(30000);
        LineMotion m;
        LineMotionInit(&m, c.fromX, c.fromY, c.toX, c.toY, 10, 20);
        // Each pass is exactly one step, and all ten must return true, even when both ends are
        // equal and nothing moves.
        for (int ms = 50; ms <= 500; ms += 50) {
            At(30000 + ms);
            EXPECT_TRUE(LineMotionStep(&m));
            // An axis with no distance to cover must hold its value at every step, not just at the
            // end.
            if (c.fromY == c.toY) {
                EXPECT_EQ(m.currentY, c.toY);
            }
            if (c.fromX == c.toX) {
                EXPECT_EQ(m.currentX, c.toX);
            }
        }
        // The end must be exact even when a step is a fraction of a pixel: 8 to 11 in ten steps is
        // 0.3 each, which would never arrive if every step were cut to whole pixels.
        EXPECT_EQ(m.currentX, c.toX);
        EXPECT_EQ(m.currentY, c.toY);
        EXPECT_FALSE(LineMotionStep(&m));
    }
}

}  // namespace
