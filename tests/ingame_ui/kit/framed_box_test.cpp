// The framed boxes and the view window frame, drawn against the recording library.
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "platform/display/sprite_sets.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ingame_test;

// One expected draw call, reduced to what these tests compare: the sprite frame, the screen
// rectangle with x1 and y1 as its far corner, and the keyed flag.
struct Piece {
    int frame;
    int x0, y0, x1, y1;
    int keyed;
};

// Turns the recorded quads into pieces in draw order. The frame number is worked back from the
// quad's texel position, so the sprite sheet's 16-pixel grid has to hold.
std::vector<Piece> Drawn()
{
    std::vector<Piece> pieces;
    for (const Quad& q : Quads)
        pieces.push_back(Piece{FrameAt(q), q.x0, q.y0, q.x1, q.y1, q.keyed});
    return pieces;
}

// Compares the drawing piece by piece, so the order counts as well as the positions: a later piece
// paints over an earlier one.
void ExpectPieces(const std::vector<Piece>& expected, const char* what)
{
    const std::vector<Piece> drawn = Drawn();
    // Stops before the loop could index past the shorter list. The assertion leaves this helper
    // alone; the calling test carries on.
    ASSERT_EQ(drawn.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); i++) {
        const Piece& e = expected[i];
        const Piece& d = drawn[i];
        EXPECT_EQ(d.frame, e.frame) << what << " piece " << i;
        EXPECT_EQ(d.x0, e.x0) << what << " piece " << i;
        EXPECT_EQ(d.y0, e.y0) << what << " piece " << i;
        EXPECT_EQ(d.x1, e.x1) << what << " piece " << i;
        EXPECT_EQ(d.y1, e.y1) << what << " piece " << i;
        EXPECT_EQ(d.keyed, e.keyed) << what << " piece " << i;
    }
}

class FramedBoxTest : public InGameUiTest {};

TEST_F(FramedBoxTest, ThePlainBoxIgnoresEveryOtherBit)
{
    // The bits add up to 0x1F. Bit 0x08 wins over the frame and centre bits, and 0x10 still adds
    // the shadow: frame 104, moved 2 pixels right and down, drawn first so that the face, frame
    // 83, covers most of it.
    DrawFramedBox(100, 50, 40, 20, 0x08 | 0x01 | 0x02 | 0x04 | 0x10);
    ExpectPieces({{104, 102, 52, 142, 72, 0}, {83, 100, 50, 140, 70, 0}}, "style 0x1F");
}

TEST_F(FramedBoxTest, SetAFramesTheInnerAreaFromOutside)
{
    // Set A: 8-pixel sides, 6-pixel high top and bottom edges.
    DrawFramedBox(100, 50, 40, 20, 3);
    // Bit 2 asks for the centre and bit 1 for the frame around it. The top strip starts at 50 - 6
    // = 44, but the 8-pixel corner reaches down to 52, 2 pixels over the side strip, which is why
    // the corners come last.
    ExpectPieces(
        {
            {64, 100, 50, 140, 70, 1},  // centre
            {61, 100, 44, 140, 50, 1},  // top
            {67, 100, 70, 140, 76, 1},  // bottom
            {63, 92, 50, 100, 70, 1},   // left
            {65, 140, 50, 148, 70, 1},  // right
            {60, 92, 44, 100, 52, 1},   // corners at their own 8 x 8 size, outer edges on the strips'
            {62, 140, 44, 148, 52, 1},
            {66, 92, 68, 100, 76, 1},
            {68, 140, 68, 148, 76, 1},
        },
        "style 3");
}

TEST_F(FramedBoxTest, AShadowUnderTheCentreWithoutAFrame)
{
    // 0x12 is the shadow bit 0x10 with the centre bit 2; without bit 1 no edge or corner follows.
    DrawFramedBox(100, 50, 40, 20, 0x12);
    ExpectPieces({{104, 102, 52, 142, 72, 0}, {64, 100, 50, 140, 70, 1}}, "style 0x12");
}

TEST_F(FramedBoxTest, SetBShrinksSoItsFrameLiesInside)
{
    // Set B: 3-pixel sides, 2-pixel top and bottom edges, 4 x 4 corners.
    DrawFramedBox(100, 50, 40, 20, 5);
    // Style 5 lacks bit 2, so no centre is drawn. The top strip runs from 100 + 3 to 140 - 3, and
    // the corners end at the box's own bounds.
    ExpectPieces(
        {
            {70, 103, 50, 137, 52, 1},
            {76, 103, 68, 137, 70, 1},
            {72, 100, 52, 103, 68, 1},
            {74, 137, 52, 140, 68, 1},
            {69, 100, 50, 104, 54, 1},
            {71, 136, 50, 140, 54, 1},
            {75, 100, 66, 104, 70, 1},
            {77, 136, 66, 140, 70, 1},
        },
        "style 5");
}

TEST_F(FramedBoxTest, NothingWithoutTheSpriteSet)
{
    FreeInGameSprites();
    DrawFramedBox(100, 50, 40, 20, 3);
    DrawFramedBox(100, 50, 40, 20, 8);
    DrawSpriteWindow(100, 50, 40, 20);
    EXPECT_TRUE(Quads.empty());
}

TEST_F(FramedBoxTest, PointInTheBoxCountsItsEdges)
{
    // With style 2 the far edges belong to the box: x = 100 + 40 = 140 is inside and 141 is
    // outside.
    struct {
        int px, py;
        uint8_t style;
        int inside;
    } cases[] = {
        {100, 50, 2, 1}, {140, 70, 2, 1}, {99, 50, 2, 0}, {141, 60, 2, 0}, {120, 71, 2, 0},
        // Bit 1 grows the box by the view window's 5-pixel edge pieces.
        {95, 45, 3, 1},  {145, 75, 3, 1}, {94, 60, 3, 0}, {120, 76, 3, 0}, {99, 50, 1, 1},
    };
    for (auto c : cases)
        EXPECT_EQ(PointInFramedBox(c.px, c.py, 100, 50, 40, 20, c.style), c.inside)
            << c.px << "," << c.py << " style " << int(c.style);
}

TEST_F(FramedBoxTest, ASpriteSetTooShortDrawsAndMeasuresNothingOfWhatItLacks)
{
    FreeInGameSprites();
    // Frames 0 to 83 exist, so the face is the last one and the shadow is skipped instead of
    // failing the whole box.
    InGameSprites = MakeInGameSet(84);  // up to the plain face, without 95, 104 and 106
    DrawFramedBox(100, 50, 40, 20, 0x18);
    ExpectPieces({{83, 100, 50, 140, 70, 0}}, "plain box without its shadow");
    EXPECT_EQ(InGameSprite(104), nullptr);
    EXPECT_EQ(InGameSpriteWidth(106), 0);

    FreeInGameSprites();
    InGameSprites = MakeInGameSet(12);  // no edge pieces 13, 14, 16: only 11 grows the box
    // Frame 11 is 5 pixels high, so the top still moves up to 45, while the left and bottom edges
    // stay at 100 and 70.
    EXPECT_EQ(PointInFramedBox(100, 45, 100, 50, 40, 20, 3), 1);
    EXPECT_EQ(PointInFramedBox(99, 50, 100, 50, 40, 20, 3), 0);
    EXPECT_EQ(PointInFramedBox(100, 71, 100, 50, 40, 20, 3), 0);
    // The plain box above left a quad of frame 83, which would fail the check below.
    ClearRecords();
    DrawFramedBox(100, 50, 40, 20, 3);
    DrawSpriteWindow(100, 50, 40, 20);
    for (const Quad& q : Quads)
        EXPECT_LT(FrameAt(q), 12);
}

TEST_F(FramedBoxTest, TheViewWindowFrameCountsItsPieces)
{
    // Across, the pieces fill w - 16 in steps of 4, rounded up: 17 gives 1, 21 gives 2, 40 gives
    // 6. Down, there is one for each pixel of h - 14.
    struct {
        int w, h;
        int across, down;  // pieces on each horizontal edge, on each vertical edge
    } cases[] = {{16, 20, 0, 6}, {17, 20, 1, 6}, {21, 14, 2, 0}, {21, 15, 2, 1}, {40, 30, 6, 16}};
    for (auto c : cases) {
        // Quads pile up across calls, so each case starts from an empty list.
        ClearRecords();
        DrawSpriteWindow(100, 50, c.w, c.h);
        int top = 0, bottom = 0, left = 0, right = 0, corners = 0;
        for (const Quad& q : Quads) {
            switch (FrameAt(q)) {
            case 11:
                top++;
                EXPECT_EQ(q.y0, 45);
                break;
            case 16:
                bottom++;
                EXPECT_EQ(q.y0, 50 + c.h);
                break;
            case 13:
                left++;
                EXPECT_EQ(q.x0, 95);
                break;
            case 14:
                right++;
                EXPECT_EQ(q.x0, 100 + c.w);
                break;
            // Every other frame counts as a corner, so a stray piece would also upset the total of
            // 4.
            default:
                corners++;
            }
        }
        EXPECT_EQ(top, c.across) << c.w;
        EXPECT_EQ(bottom, c.across) << c.w;
        EXPECT_EQ(left, c.down) << c.h;
        EXPECT_EQ(right, c.down) << c.h;
        EXPECT_EQ(corners, 4);
    }
    // The last pieces: a top piece every 4 pixels from x + 8, a side piece every pixel from y + 7.
    ClearRecords();
    DrawSpriteWindow(100, 50, 21, 15);
    // At width 21 the top pieces start at 108 and 112, each followed by its bottom piece, so index
    // 2 is the second top piece and index 4 the first side piece.
    EXPECT_EQ(Quads[2].x0, 112);  // top, bottom, top, bottom, then the sides
    EXPECT_EQ(Quads[4].y0, 57);
    // The bottom right corner is drawn last, 8 pixels in from both far edges.
    EXPECT_EQ(Quads.back().x0, 100 + 21 - 8);
    EXPECT_EQ(Quads.back().y0, 50 + 15 - 8);
}

}  // namespace
