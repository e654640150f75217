/*
 * Shows one golfer of the 3D library and steps through a table of animation groups by keys.
 * RunGolferViewer repeats draw, present, read input and update until Escape is pressed or no input
 * record comes. The state lives in one GolferViewer: keys change the wanted group and animation,
 * and the update reloads when that pair differs from the pair of the last load. StartGolferViewer
 * has to run before the first draw, and EndGolferViewer gives back what the viewer took from the
 * library.
 */
#include "platform/test_modes/test_modes_golfer.h"

#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/display/library_entries.h"
#include "platform/display/palette.h"
#include "platform/core/input_waits.h"
#include "platform/test_modes/test_modes.h"
#include "platform/test_modes/test_modes_local.h"

#include "host/window/virtual_keys.h"

#include <cstdio>

// An entry is known by its position, not its name: "DS" stands at 5 and 21 and "AT" at 18 and 24,
// with different highest animations.
const ViewerGroup GolferViewerGroups[GOLFER_VIEWER_GROUP_COUNT] = {
    {"TW", 9},   {"FW", 9},  {"GW", 9},  {"NS", 15}, {"FS", 5},   {"DS", 5},   {"HS", 11},     {"SS", 9},
    {"CS", 5},   {"CR", 5},  {"CC", 15}, {"LC", 15}, {"PS", 7},   {"HPS", 13}, {"PU", 5},      {"ST", 15},
    {"SP", 41},  {"HP", 41}, {"AT", 7},  {"BS", 11}, {"US", 5},   {"DS", 13},  {"UI", 7},      {"DI", 3},
    {"AT", 5},   {"OB", 11}, {"PRAC", 3}, {"STD", 17}, {"TRO", 5}, {"GOLFER", 5}, {"ASWING", 12},
};

namespace {

// One key press turns the view by 0x100 of 0x4000, so 64 presses make a full turn.
constexpr int ANGLE_STEP = 0x100;
// Masking wraps both ways: 0x3F00 + 0x100 gives 0, and 0 - 0x100 gives 0x3F00.
constexpr int ANGLE_MASK = 0x3FFF;  // 16384 to a turn
constexpr int STILL_FLAG = 0x12;

// Restarts the golfer on the chosen group and animation. A group that does not load
// starts nothing and is not tried again until the group or the animation changes.
void LoadViewerGroup(GolferViewer* v)
{
    const LibraryEntryTable& lib = LibraryEntries;
    // After a failed load the handle is negative and there is nothing to give back.
    if (v->group >= 0) {
        lib.StartGolferAnimation_(v->model, v->group, 0, 1, STILL_FLAG, 0);
        lib.RemoveAnimationGroup_(v->group);
    }
    const ViewerGroup& entry = GolferViewerGroups[v->groupIndex];
    v->highest = entry.highest;
    v->group = lib.LoadAnimationGroup_(entry.name, 0);
    // Set before the load is judged, so a failed load still leaves one valid frame, 0, for the
    // clamp in UpdateGolferViewer.
    v->frame = 0;
    v->frameCount = 1;
    if (v->group >= 0) {
        // The animation is held to what the group has: a group short of the table's
        // highest would otherwise start an animation of no frames.
        int have = 0;
        // Counts animations from 0 up to the first without frames. With a highest of 9 and frames
        // only in 0 to 4, the count stops at 5, the highest becomes 4 and a wanted animation 7
        // becomes 4.
        while (have <= v->highest && lib.AnimationFrames_(v->group, have) > 0)
            ++have;
        v->highest = have > 0 ? have - 1 : 0;
        if (v->animation > v->highest)
            v->animation = v->highest;
        lib.StartGolferAnimation_(v->model, v->group, v->animation, 1, STILL_FLAG, 0);
        const int frames = lib.AnimationFrames_(v->group, v->animation);
        v->frameCount = frames > 1 ? frames : 1;
    }
    // Noted after a failure too, and after the clamp, so the next update finds the pair unchanged
    // and does not load again each frame.
    v->loadedIndex = v->groupIndex;
    v->loadedAnimation = v->animation;
}

} // namespace

// The reset leaves loadedIndex at -1, which no table position equals, so the first update loads
// group 0. The first frame drawn therefore has text but no golfer.
void StartGolferViewer(GolferViewer* v, int lowColour)
{
    const LibraryEntryTable& lib = LibraryEntries;
    *v = GolferViewer{};
    lib.InitialiseDisplayGolfers_(lowColour);
    v->model = lib.CreateGolfer_(2);
    (void)lib.LoadGolferTextureSet_(v->model, nullptr);
    lib.SetGolferPosition_(v->model, 14500.0f, 10000.0f, 0, 2.0f);
    lib.ResetGolfTimer_();
}

void DrawGolferViewer(const GolferViewer& v)
{
    const LibraryEntryTable& lib = LibraryEntries;
    if (v.group >= 0) {
        // The height is taken from the ground at one fixed point plus 1500, so it follows the
        // level of that ground.
        const float height = lib.GroundZ_(10000.0f, 10000.0f) + 1500.0f;
        lib.AddDisplayWindow_(400, 300, 180, 100, 1.0f, 1.0f, 9181.0f, 9181.0f, height, v.heading, v.pitch);
        lib.DisplayGolfers_();
    }
    char text[96];
    std::snprintf(text, sizeof text, "Animation Group %d '%s'", v.groupIndex, GolferViewerGroups[v.groupIndex].name);
    DrawTestLine(10, 20, text);
    std::snprintf(text, sizeof text, "Animation %d Max %d", v.animation, v.highest);
    DrawTestLine(10, 40, text);
    std::snprintf(text, sizeof text, "Model %d Anim %d", v.model, v.group);
    DrawTestLine(10, 60, text);
    std::snprintf(text, sizeof text, "Pitch 0x%04X Heading 0x%04X", v.pitch, v.heading);
    DrawTestLine(10, 80, text);
    std::snprintf(text, sizeof text, "Frame: %d", v.frame);
    DrawTestLine(10, 100, text);
}

// The keys are tested one after another, so several can act in the same frame. Only the wanted
// state changes at first; the load and the frame clamp come after the last key.
int UpdateGolferViewer(GolferViewer* v, const InputState& input)
{
    if (KeyPressed(&input, HOST_KEY_ESCAPE))
        return 0;
    if (KeyPressed(&input, HOST_KEY_HOME))
        v->pitch = (v->pitch + ANGLE_STEP) & ANGLE_MASK;
    if (KeyPressed(&input, HOST_KEY_END))
        v->pitch = (v->pitch - ANGLE_STEP) & ANGLE_MASK;
    if (KeyPressed(&input, HOST_KEY_INSERT))
        v->heading = (v->heading + ANGLE_STEP) & ANGLE_MASK;
    if (KeyPressed(&input, HOST_KEY_DELETE))
        v->heading = (v->heading - ANGLE_STEP) & ANGLE_MASK;
    if (KeyPressed(&input, HOST_KEY_LEFT) && v->animation > 0)
        --v->animation;
    if (KeyPressed(&input, HOST_KEY_RIGHT) && v->animation < v->highest)
        ++v->animation;
    // The animation returns to 0 because the highest still belongs to the old group until the
    // reload.
    if (KeyPressed(&input, HOST_KEY_UP) && v->groupIndex > 0) {
        --v->groupIndex;
        v->animation = 0;
    }
    if (KeyPressed(&input, HOST_KEY_DOWN) && v->groupIndex + 1 < GOLFER_VIEWER_GROUP_COUNT) {
        ++v->groupIndex;
        v->animation = 0;
    }
    bool frameKeys = false;
    if (KeyPressed(&input, HOST_KEY_SPACE)) {
        v->frame = v->frameCount - 1;
        frameKeys = true;
    }
    // May step to -1 here, as F2 may step to frameCount; the clamp below brings both back.
    if (KeyPressed(&input, HOST_KEY_F1)) {
        --v->frame;
        frameKeys = true;
    }
    if (KeyPressed(&input, HOST_KEY_F2)) {
        ++v->frame;
        frameKeys = true;
    }
    // Has to come before the frame clamp, since a load changes frameCount and sets the frame to 0.
    if (v->loadedIndex != v->groupIndex || v->loadedAnimation != v->animation)
        LoadViewerGroup(v);
    if (frameKeys) {
        if (v->frame > v->frameCount - 1)
            v->frame = v->frameCount - 1;
        if (v->frame < 0)
            v->frame = 0;
        if (v->group >= 0)
            LibraryEntries.SetGolferFrame_(v->model, v->group, v->animation, v->frame);
    }
    return 1;
}

void EndGolferViewer(GolferViewer* v)
{
    const LibraryEntryTable& lib = LibraryEntries;
    // The group and the texture set go while the golfer and the display they belong to still
    // exist.
    if (v->group >= 0)
        lib.RemoveAnimationGroup_(v->group);
    v->group = -1;
    lib.DestroyGolferTextureSet_(v->model);
    lib.DestroyGolfer_(v->model);
    lib.UninitialiseDisplayGolfers_();
    v->model = -1;
}

void RunGolferViewer()
{
    Font* font = LoadFont("GFX2\\INGAME\\FONTSW");
    LoadPaletteFile("gfx2\\Default.pal");
    // The entries can only be called with a driver up.
    if (!font || !TheDisplay || !LibraryEntries.CreateGolfer_) {
        FreeFont(font);
        return;
    }
    SetFont(font);
    SetTextScale(1, 1);
    SetTextAlignment(0);
    GolferViewer viewer;
    StartGolferViewer(&viewer, TheDisplay->bitsPerPixel <= 8 ? 1 : 0);
    for (;;) {
        DrawGolferViewer(viewer);
        PresentAndClear();
        const InputState* input = ReadInputFor("the golfer viewer");
        // Both ways out leave by the break, so the golfer and the font are released either way.
        if (!input || !UpdateGolferViewer(&viewer, *input))
            break;
    }
    EndGolferViewer(&viewer);
    FreeFont(font);
}
