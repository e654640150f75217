// The images of sprite bitmaps on the display that is up, their drawing, and the
// recovery of lost surfaces.
#pragma once

#include <cstdint>

struct SpriteBitmap;
struct SpriteFrame;

// Releases the bitmap's surface (front-end display) and forgets its image.
void ReleaseSpriteBitmap(SpriteBitmap* bitmap);

// 0 restored, 1 not.
int RestoreSpriteBitmap(SpriteBitmap* bitmap);

// After a failed surface operation: 1 try it again, 0 give up.
int RecoverSurfaceError(const SpriteFrame* frame, int32_t result);
