// Loading the in-game sprites and fonts for the screen's width.
#include "ingame_ui/kit/ingame_resources.h"
#include "platform/display/display.h"
#include "platform/display/display_modes.h"
#include "platform/display/fonts.h"
#include "platform/display/sprite_sets.h"
#include "tests/fixtures/graphics_install.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The loaders read the screen through TheDisplay and leave their results in globals, so the
// fixture lends them its own 640 x 480 display and resets those globals before and after each
// test.
class InGameResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInGameResourcesForTest();
        ResetTextStateForTest();
        display.width = 640;
        display.height = 480;
        display.bitsPerPixel = 16;
        TheDisplay = &display;
    }
    void TearDown() override
    {
        // Fonts and sprites go while TheDisplay is still set; the pointer is then cleared because
        // the display it names dies with the fixture.
        FreeInGameFonts();
        FreeInGameSprites();
        TheDisplay = nullptr;
        // Loading at 640 and wider swaps this name for InGmTH00, so the narrow-screen name is put
        // back for whichever test runs next.
        InGameTextureTable[0].name = "InGame\\InGmTe00";
        ResetInGameResourcesForTest();
        ResetTextStateForTest();
    }
    Display display{};
};

TEST_F(InGameResourcesTest, FontsSheetScaleAndLayoutFollowTheScreenWidth)
{
    GraphicsInstall files("ingame-fonts");
    // The sample fonts are 9 pixels high per unit of their own scale; the large "Hi" font
    // is drawn at twice the size of the small ones.
    struct {
        int width;
        const char* sheet;
        int scale;
        // At 960 the scale is 2, so the large font gives 9 * 2 * 2 = 36 and the small one 9 * 2 =
        // 18.
        int lineHeight0, lineHeight3;  // at the text scale
        // In UiLayout's index order. Several entries are multiples of a line height, rounded down:
        // the fifth is one and a half large lines, so 9 gives 13 and 36 gives 54.
        int layout[UI_LAYOUT_COUNT];
    } cases[] = {
        {512, "InGame\\InGmTe00", 1, 9, 9, {1, 1, 18, 18, 13, 27, 40, 13, 13, 3, 1}},
        {640, "InGame\\InGmTH00", 1, 18, 9, {1, 1, 36, 36, 27, 54, 81, 13, 13, 3, 1}},
        {960, "InGame\\InGmTH00", 2, 36, 18, {2, 2, 72, 72, 54, 108, 162, 27, 27, 6, 2}},
        {1280, "InGame\\InGmTH00", 3, 54, 27, {3, 3, 108, 108, 81, 162, 243, 40, 40, 9, 3}},
    };
    for (const auto& c : cases) {
        display.width = static_cast<uint16_t>(c.width);
        LoadInGameFonts();
        EXPECT_STREQ(InGameTextureTable[0].name, c.sheet) << c.width;
        EXPECT_EQ(InGameTextureTable[0].id, 1);
        EXPECT_STREQ(InGameTextureTable[1].name, "InGame\\InGmMe00");
        for (int i = 0; i < GAME_FONT_COUNT; i++)
            ASSERT_NE(GameFonts[i], nullptr) << c.width << " font " << i;
        EXPECT_EQ(textXScale, c.scale);
        EXPECT_EQ(textYScale, c.scale);
        // Fonts are chosen by negative numbers counted from one: -1 is font 0 and -4 is font 3.
        SelectGameFont(-1, 0, 0);
        EXPECT_EQ(GetLineHeight(), c.lineHeight0) << c.width;
        SelectGameFont(-4, 0, 0);
        EXPECT_EQ(GetLineHeight(), c.lineHeight3) << c.width;
        for (int e = 0; e < UI_LAYOUT_COUNT; e++)
            EXPECT_EQ(UiLayout[e], c.layout[e]) << c.width << " element " << e;
        FreeInGameFonts();
        // Freeing also drops the text scale back to 1, even from the 3 of the 1280 case.
        EXPECT_EQ(textXScale, 1);
        for (Font* font : GameFonts)
            EXPECT_EQ(font, nullptr);
        EXPECT_EQ(UiLayout[MarginX], c.layout[MarginX]);  // kept after the fonts go
    }
    EXPECT_TRUE(files.install.Messages().empty());
}

TEST_F(InGameResourcesTest, TheSpriteSetHoldsEveryFrameTheInterfaceUses)
{
    GraphicsInstall files("ingame-sprites");
    LoadInGameSprites();
    ASSERT_NE(InGameSprites, nullptr);
    EXPECT_GE(InGameSprites->frameCount, 107);
    EXPECT_EQ(InGameSpriteWidth(FRAME_SLIDE_TAB), 12);
    EXPECT_EQ(InGameSpriteHeight(FRAME_ARROW_UP), 8);
    LoadInGameSprites();  // again: the first set is freed
    FreeInGameSprites();
    EXPECT_EQ(InGameSprites, nullptr);
    // Freeing with no set loaded must do nothing; TearDown relies on that too.
    FreeInGameSprites();
}

TEST_F(InGameResourcesTest, WithoutTheFilesTheMessagesNameThemAndNothingIsLoaded)
{
    GraphicsInstall files("ingame-missing", false);
    LoadInGameSprites();
    LoadInGameFonts();
    EXPECT_EQ(InGameSprites, nullptr);
    for (Font* font : GameFonts)
        EXPECT_EQ(font, nullptr);
    const auto messages = files.install.Messages();
    // The sprites are loaded first and give message 0; the other eight come from the fonts.
    ASSERT_EQ(messages.size(), 9u);
    EXPECT_NE(messages[0].text.find("GFX2\\INGAME\\InGame"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[1].text.find("HiFontLW"), std::string::npos) << messages[1].text;
    // Measured with no font, the layout has no lines.
    EXPECT_EQ(UiLayout[MarginX], 0);
    // This margin is not measured from a font, so it keeps its value with none loaded.
    EXPECT_EQ(UiLayout[WidgetMargin], 3);
    // With no sprite set a lookup gives null, and the draw below has to return without touching
    // one.
    EXPECT_EQ(InGameSprite(60), nullptr);
    DrawInGameSprite(10, 10, 60);
}

}  // namespace
