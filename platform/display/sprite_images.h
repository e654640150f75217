// The images of sprite bitmaps on the display that is up, their drawing, and the
// recovery of lost surfaces.
#pragma once

#include <cstdint>

struct HostImage;
struct SpriteBitmap;
struct SpriteFrame;

// Tries of a surface operation that keeps failing before the draw gives up.
inline constexpr int SURFACE_RETRY_LIMIT = 4;

// Copies a loaded image onto the bitmap's surface (restored first).
void CopyBitmapToSurface(const HostImage& image, SpriteBitmap* bitmap);

// Releases the bitmap's surface (front-end display) and forgets its image.
void ReleaseSpriteBitmap(SpriteBitmap* bitmap);

// 0 restored, 1 not.
int RestoreSpriteBitmap(SpriteBitmap* bitmap);

// After a failed surface operation: 1 try it again, 0 give up.
int RecoverSurfaceError(const SpriteFrame* frame, int32_t result);

// Brings the frame's surface back when it is lost and sets its colour key to the
// frame's key; 0 when that does not succeed within the retry limit.
int PrepareKeyedSource(const SpriteFrame* frame);

// The texture id of an in-game bitmap name; 0 when the in-game texture list does not
// hold it.
uint32_t FindInGameTextureId(const char* name);
