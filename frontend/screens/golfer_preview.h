// The turning 3D golfer of the golfer set-up screen, drawn by the 3D library in a
// window of its own. One preview at a time; ReleasePreview takes down all it made.
#pragma once

#include <cstdint>

struct GolferProfile;

inline constexpr int PREVIEW_RADIUS = 4500;
inline constexpr int PREVIEW_TURN_STEP = 128;    // heading units a frame
inline constexpr int PREVIEW_FULL_TURN = 16384;  // heading units a turn

struct GolferPreview {
    int model = -1;      // the library's golfer handle; negative when none
    int group = -1;      // the animation group "gw"; negative when none
    int heading = 0;     // 0 .. PREVIEW_FULL_TURN - 1
    int radius = PREVIEW_RADIUS;
    int initialised = 0; // the library's display golfers are set up
};

// 0 for the created golfers' family, 1 for the other: by bits 4-5 of the look bits.
int GolferFamily(const GolferProfile& golfer);
// Bits 2-3 of the texture bits.
int GolferBuild(const GolferProfile& golfer);
// The model kind of a family and build: family 0 builds 0-3 give 0, 1, 4, 5; family 1
// build 0 gives 2, any other 3.
int PreviewModelKind(int family, int build);
// The library's model number of a kind at a display depth.
int PreviewModelNumber(int kind, int bitsPerPixel);

// CreateGolfer_ of the kind's model at the current display depth; the handle, negative on
// failure.
int CreatePreviewGolfer(int kind);
// Sets the display golfers up, loads "gw" (-1 ends the program), creates the golfer of the
// kind dressed in the golfer's looks (null: no golfer at all), places it and starts its pose.
// Failures other than "gw" missing are told in a message box; the screen goes on.
void InitGolferAnim(GolferPreview& preview, int kind, const GolferProfile* golfer);
// Loads the golfer's 16 looks onto the preview's model; negative on failure.
int LoadPreviewLooks(const GolferPreview& preview, const GolferProfile& golfer);
// Puts the golfer at its place on the circle, facing the preview heading, scale 2.
void PlacePreviewGolfer(const GolferPreview& preview);
// Starts the pose animation of the model.
void StartPreviewPose(const GolferPreview& preview);
// DestroyGolferTextureSet_ of the model.
void DestroyPreviewLooks(const GolferPreview& preview);
// DestroyGolfer_ of the model, which is none afterwards.
void DestroyPreviewModel(GolferPreview& preview);
// Places the golfer with the current heading, then turns it by one step.
void TurnPreviewGolfer(GolferPreview& preview);
// The preview window and the golfers in it.
void DrawPreview();
// Removes the group, the textures and the golfer, and the display golfers.
void ReleasePreview(GolferPreview& preview);
