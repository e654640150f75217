/*
 * Shows one golfer turning on the spot by calling the 3D library through the function pointers in
 * LibraryEntries, each tested before use. A GolferPreview carries the library handles and the
 * heading from call to call. InitGolferAnim comes first and fills it, TurnPreviewGolfer and
 * DrawPreview then serve each frame, and ReleasePreview takes everything down. In between, the
 * textures or the model can be replaced while the animation group stays loaded.
 */
#include "frontend/screens/golfer_preview.h"

#include "host/window/message_box.h"
#include "platform/display/display.h"
#include "platform/display/library_entries.h"
#include "session/golfer_profile.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float PREVIEW_CENTRE = 10000.0f;
constexpr float PREVIEW_SCALE = 2.0f;
constexpr double QUARTER_PI = 0.78539816339744830962;

int LowColour()
{
    return (TheDisplay && TheDisplay->bitsPerPixel <= 8) ? 1 : 0;
}

}  // namespace

// Only the value 1 in bits 4-5 gives family 0: look bits 0x10 give 0, while 0x00, 0x20 and 0x30
// give 1.
int GolferFamily(const GolferProfile& golfer)
{
    return ((golfer.lookBits >> 4) & 0x03) == 1 ? 0 : 1;
}

int GolferBuild(const GolferProfile& golfer)
{
    return (golfer.textureBits >> 2) & 0x03;
}

int PreviewModelKind(int family, int build)
{
    if (family == 0) {
        static const int KINDS[4] = {0, 1, 4, 5};
        // The mask keeps the index inside the table; a build of 4 would read entry 0.
        return KINDS[build & 0x03];
    }
    return build == 0 ? 2 : 3;
}

// A kind outside 0-5 counts as kind 0. Kind 4 gives model 10 at 8 bits per pixel and model 9 at
// 16.
int PreviewModelNumber(int kind, int bitsPerPixel)
{
    static const int LOW[6] = {2, 6, 3, 7, 10, 12};
    static const int HIGH[6] = {0, 4, 1, 5, 9, 11};
    if (kind < 0 || kind > 5)
        kind = 0;
    return bitsPerPixel <= 8 ? LOW[kind] : HIGH[kind];
}

int CreatePreviewGolfer(int kind)
{
    if (!LibraryEntries.CreateGolfer_)
        return -1;
    return LibraryEntries.CreateGolfer_(PreviewModelNumber(kind, TheDisplay ? TheDisplay->bitsPerPixel : 8));
}

int LoadPreviewLooks(const GolferPreview& preview, const GolferProfile& golfer)
{
    if (!LibraryEntries.LoadGolferTextureSet_ || preview.model < 0)
        return -1;
    int32_t looks[GOLFER_LOOK_COUNT];
    for (int i = 0; i < GOLFER_LOOK_COUNT; i++)
        looks[i] = static_cast<int32_t>(golfer.looks[i]);
    return LibraryEntries.LoadGolferTextureSet_(preview.model, looks);
}

// At radius 4500 the 45 degree angle puts x and z both near 13182. Only the heading differs from
// frame to frame, so the golfer turns without moving.
void PlacePreviewGolfer(const GolferPreview& preview)
{
    if (!LibraryEntries.SetGolferPosition_ || preview.model < 0)
        return;
    const float x = PREVIEW_CENTRE + static_cast<float>(preview.radius * std::cos(QUARTER_PI));
    const float z = PREVIEW_CENTRE + static_cast<float>(preview.radius * std::sin(QUARTER_PI));
    LibraryEntries.SetGolferPosition_(preview.model, x, z, preview.heading, PREVIEW_SCALE);
}

// Needs both the model and the group loaded by InitGolferAnim. The animation belongs to the model
// handle, so a newly created model needs this call again.
void StartPreviewPose(const GolferPreview& preview)
{
    if (LibraryEntries.StartGolferAnimation_ && preview.model >= 0)
        LibraryEntries.StartGolferAnimation_(preview.model, preview.group, 0, 1, 0x12, 0);
}

void InitGolferAnim(GolferPreview& preview, int kind, const GolferProfile* golfer)
{
    if (LibraryEntries.InitialiseDisplayGolfers_)
        LibraryEntries.InitialiseDisplayGolfers_(LowColour());
    preview.initialised = 1;
    preview.heading = 0;
    preview.group = LibraryEntries.LoadAnimationGroup_ ? LibraryEntries.LoadAnimationGroup_("gw", 1) : -1;
    // Without doexit_ a result of -1 falls through to the message box, as other negative results
    // do.
    if (preview.group == -1 && LibraryEntries.doexit_)
        LibraryEntries.doexit_("Load tw failed!\n", 1);
    else if (preview.group < 0)
        HostMessageBox("InitGolferAnim", "LoadAnimationGroup failed");
    // A slot without a golfer shows an empty stage, not a bare figure.
    preview.model = golfer ? CreatePreviewGolfer(kind) : -1;
    if (golfer && preview.model < 0)
        HostMessageBox("InitGolferAnim", "CreateGolfer failed");
    // If the model could not be created, this fails too and a second message follows the first.
    if (golfer && LoadPreviewLooks(preview, *golfer) < 0)
        HostMessageBox("InitGolferAnim", "LoadGolferTextureSet");
    PlacePreviewGolfer(preview);
    if (LibraryEntries.ResetGolfTimer_)
        LibraryEntries.ResetGolfTimer_();
    StartPreviewPose(preview);
}

// The model handle stays valid, so new looks can be loaded onto the same golfer. Call it before
// DestroyPreviewModel, which forgets the handle.
void DestroyPreviewLooks(const GolferPreview& preview)
{
    if (preview.model >= 0 && LibraryEntries.DestroyGolferTextureSet_)
        LibraryEntries.DestroyGolferTextureSet_(preview.model);
}

void DestroyPreviewModel(GolferPreview& preview)
{
    if (preview.model >= 0 && LibraryEntries.DestroyGolfer_)
        LibraryEntries.DestroyGolfer_(preview.model);
    preview.model = -1;
}

void TurnPreviewGolfer(GolferPreview& preview)
{
    PlacePreviewGolfer(preview);
    // A turn takes 16384 / 128 = 128 calls; the last heading used is 16256, and the next step
    // wraps to 0.
    preview.heading += PREVIEW_TURN_STEP;
    if (preview.heading >= PREVIEW_FULL_TURN)
        preview.heading = 0;
}

void DrawPreview()
{
    if (!LibraryEntries.AddDisplayWindow_ || !LibraryEntries.DisplayGolfers_)
        return;
    // The ground is sampled at the centre of the circle, not under the golfer, and counts as 0
    // when GroundZ_ is absent.
    const float ground = LibraryEntries.GroundZ_ ? LibraryEntries.GroundZ_(PREVIEW_CENTRE, PREVIEW_CENTRE) : 0.0f;
    LibraryEntries.AddDisplayWindow_(400, 300, 135, 100, 1.0f, 1.0f, 9181.0f, 9181.0f, ground + 1500.0f, 0x800, 0);
    LibraryEntries.DisplayGolfers_();
}

void ReleasePreview(GolferPreview& preview)
{
    if (preview.group >= 0 && LibraryEntries.RemoveAnimationGroup_)
        LibraryEntries.RemoveAnimationGroup_(preview.group);
    if (preview.model >= 0) {
        if (LibraryEntries.DestroyGolferTextureSet_)
            LibraryEntries.DestroyGolferTextureSet_(preview.model);
        if (LibraryEntries.DestroyGolfer_)
            LibraryEntries.DestroyGolfer_(preview.model);
    }
    if (preview.initialised && LibraryEntries.UninitialiseDisplayGolfers_)
        LibraryEntries.UninitialiseDisplayGolfers_();
    // Resetting the handles and the initialised mark means a second call finds nothing to take
    // down.
    preview = GolferPreview{};
}
