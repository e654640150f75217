// Drawing surfaces: pixel buffers of one drawing device in 8-bit palettised or 16-bit
// 5-6-5 format, the device's screen pair (primary surface and back buffer) and off-screen
// plain surfaces, with blits, colour keys, fills and lost/restored states.
//
// Every operation answers with a result code of result_codes.h (DD_OK on success).
// Rectangles are left, top, right, bottom with right and bottom exclusive; an empty,
// inverted or out-of-surface rectangle is refused with DDERR_INVALIDRECT and nothing is
// drawn, so no operation ever writes outside a buffer. Blits are done at once; a blit
// without HOST_BLT_WAIT can still meet a busy blitter (DDERR_WASSTILLDRAWING) when a test
// asks for it.
//
// Ownership: the creator of a device, surface or palette releases it. A device that is
// destroyed while surfaces of it remain leaves them lost for good (Restore answers
// DDERR_WRONGMODE); their memory goes with the last release.
//
// Threads: a worker may create and release surfaces of a device while the main thread
// creates and releases others (a movie opened off the main thread); one surface is used
// by one thread at a time, and the device is destroyed only once no worker uses it.
#pragma once

#include "host/system/result_codes.h"

#include <cstdint>

struct HostDrawDevice;
struct HostSurface;
struct HostPalette;  // host/window/palette.h
struct HostPaletteEntry;

struct HostRect {
    int32_t left;
    int32_t top;
    int32_t right;   // exclusive
    int32_t bottom;  // exclusive
};

// Pixel format flags and the format record (32 bytes, as read by the game).
inline constexpr uint32_t HOST_PF_ALPHAPIXELS = 0x01;
inline constexpr uint32_t HOST_PF_PALETTEINDEXED8 = 0x20;
inline constexpr uint32_t HOST_PF_RGB = 0x40;

struct HostPixelFormat {
    uint32_t size;  // 32
    uint32_t flags;
    uint32_t fourCC;  // always 0
    uint32_t rgbBitCount;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
};

// Surface kinds and where they live.
inline constexpr uint32_t HOST_SURFACE_PRIMARY = 0x0200;
inline constexpr uint32_t HOST_SURFACE_BACK_BUFFER = 0x0004;
inline constexpr uint32_t HOST_SURFACE_OFFSCREEN = 0x0040;
inline constexpr uint32_t HOST_SURFACE_SYSTEM_MEMORY = 0x0800;
inline constexpr uint32_t HOST_SURFACE_VIDEO_MEMORY = 0x4000;

struct HostSurfaceDesc {
    int32_t width;
    int32_t height;
    int32_t pitch;  // bytes per row
    uint32_t caps;  // HOST_SURFACE_*
    HostPixelFormat pixelFormat;
};

// Device capability bits (the values the game's capability tests use).
inline constexpr uint32_t HOST_CAPS_BLT = 0x00000040;
inline constexpr uint32_t HOST_CAPS_BLTQUEUE = 0x00000080;
inline constexpr uint32_t HOST_CAPS_BLTSTRETCH = 0x00000200;
inline constexpr uint32_t HOST_CAPS_COLORKEY = 0x00000400;
inline constexpr uint32_t HOST_CAPS_PALETTE = 0x00008000;
inline constexpr uint32_t HOST_CAPS_ALPHA = 0x00800000;
inline constexpr uint32_t HOST_CAPS_BLTCOLORFILL = 0x04000000;
inline constexpr uint32_t HOST_CAPS_CANBLTSYSMEM = 0x80000000;

struct HostCaps {
    uint32_t caps;              // HOST_CAPS_*
    uint32_t colourKeyCaps;     // nonzero when source colour keys are honoured
    uint32_t videoMemoryTotal;  // bytes
    uint32_t videoMemoryFree;   // bytes
};

// A drawing device at one display size and depth (8 or 16 bits per pixel). With video
// memory on, the hardware caps report blitting and off-screen surfaces default to video
// memory; the emulation caps always do. Null for a size or depth it cannot make.
[[nodiscard]] HostDrawDevice* HostCreateDrawDevice(int width, int height, int bitsPerPixel);
void HostDestroyDrawDevice(HostDrawDevice* device);  // accepts null
void HostSetDeviceVideoMemory(HostDrawDevice* device, int on);
[[nodiscard]] HostResult HostGetDeviceCaps(HostDrawDevice* device, HostCaps* hardware, HostCaps* emulation);
// Width, height and bits per pixel of the device (0s for null).
void HostGetDeviceMode(HostDrawDevice* device, int* width, int* height, int* bitsPerPixel);
// Makes the desktop visible over the device's screen; DD_OK (nothing to do here).
[[nodiscard]] HostResult HostFlipToGdiSurface(HostDrawDevice* device);

// The primary surface and its attached back buffer, both at the device's size. One pair
// per device (DDERR_PRIMARYSURFACEALREADYEXISTS for a second). The back buffer is
// released with its primary surface: releasing it alone is DDERR_IMPLICITLYCREATED.
[[nodiscard]] HostResult HostCreateScreenSurfaces(HostDrawDevice* device, HostSurface** primary,
                                                  HostSurface** backBuffer);
// An off-screen plain surface of the device's format; memory is HOST_SURFACE_SYSTEM_MEMORY,
// HOST_SURFACE_VIDEO_MEMORY or 0 for the device's choice.
[[nodiscard]] HostResult HostCreateOffscreenSurface(HostDrawDevice* device, int width, int height, uint32_t memory,
                                                    HostSurface** surface);
[[nodiscard]] HostResult HostReleaseSurface(HostSurface* surface);  // accepts null

[[nodiscard]] HostResult HostGetSurfaceDesc(HostSurface* surface, HostSurfaceDesc* desc);
[[nodiscard]] HostResult HostGetPixelFormat(HostSurface* surface, HostPixelFormat* format);

// Direct access to the pixels until HostUnlockSurface; a locked surface refuses blits
// (DDERR_SURFACEBUSY) and a second lock.
[[nodiscard]] HostResult HostLockSurface(HostSurface* surface, void** pixels, int32_t* pitch);
[[nodiscard]] HostResult HostUnlockSurface(HostSurface* surface);

// DDERR_SURFACELOST while the surface is lost, else DD_OK.
[[nodiscard]] HostResult HostIsSurfaceLost(HostSurface* surface);
// Brings a lost surface back, its pixels cleared to 0. A surface of a destroyed device, or
// made at another depth than the device now has, answers DDERR_WRONGMODE.
[[nodiscard]] HostResult HostRestoreSurface(HostSurface* surface);

// Source colour key: pixels from low to high (inclusive) are not copied by keyed blits.
[[nodiscard]] HostResult HostSetColorKey(HostSurface* surface, uint32_t low, uint32_t high);
[[nodiscard]] HostResult HostGetColorKey(HostSurface* surface, uint32_t* low, uint32_t* high);

inline constexpr uint32_t HOST_BLT_COLORFILL = 0x00000400;      // fill the destination with fillColour
inline constexpr uint32_t HOST_BLT_KEYSRC = 0x00008000;         // skip source pixels inside the source's colour key
inline constexpr uint32_t HOST_BLT_WAIT = 0x01000000;           // wait for a busy blitter instead of answering
inline constexpr uint32_t HOST_BLT_ALPHA_HALF = 0x00000001;     // with COLORFILL: blend the fill half and half
inline constexpr uint32_t HOST_BLT_MIRROR_UP_DOWN = 0x00000002; // the source's rows land bottom to top

// Copies (stretching when the sizes differ) or fills. Null rectangles mean the whole
// surface. src may be null for a fill. A half-and-half fill needs 16 bits per pixel
// (DDERR_UNSUPPORTED on a palette surface).
[[nodiscard]] HostResult HostBlt(HostSurface* dest, const HostRect* destRect, HostSurface* src,
                                 const HostRect* srcRect, uint32_t flags, uint32_t fillColour);

inline constexpr uint32_t HOST_BLTFAST_NOCOLORKEY = 0x0;
inline constexpr uint32_t HOST_BLTFAST_SRCCOLORKEY = 0x1;
inline constexpr uint32_t HOST_BLTFAST_WAIT = 0x10;
// Copies srcRect (null: the whole source) unscaled to (x, y); it must fit the destination.
[[nodiscard]] HostResult HostBltFast(HostSurface* dest, int32_t x, int32_t y, HostSurface* src, const HostRect* srcRect,
                                     uint32_t flags);

// Copies a device-independent bitmap (rows bottom-up, stride bytes apart) to the surface's
// top-left width x height: 8 bits as indices onto 8-bit surfaces and through colours
// (256 entries) onto 16-bit ones; 16 (5-5-5) and 24 bits onto 16-bit surfaces as 5-6-5.
// More than 8 bits onto an 8-bit surface is DDERR_UNSUPPORTED.
[[nodiscard]] HostResult HostCopyDibToSurface(HostSurface* surface, int32_t width, int32_t height, const uint8_t* bits,
                                              uint32_t stride, int bitCount, const HostPaletteEntry* colours);

// The surface's pixels as 0x00RRGGBB (palette surfaces through their own palette, else
// the primary surface's; black without one), width * height values, top row first.
[[nodiscard]] HostResult HostSurfaceToRgb(HostSurface* surface, uint32_t* pixels, int capacity);
// Presents the surface to the main window (and the frames folder): HostPresentFrame of
// its colours; a frame nobody sees (HostNextFrameSeen) is counted, not converted.
// DDERR_GENERIC when presenting failed.
[[nodiscard]] HostResult HostPresentSurface(HostSurface* surface);

// For tests: makes one surface, or every surface of a device, lost; the next count blits
// without a wait flag answer DDERR_WASSTILLDRAWING.
void HostLoseSurfaceForTest(HostSurface* surface);
void HostLoseAllSurfacesForTest(HostDrawDevice* device);
void HostSetBlitterBusyForTest(HostDrawDevice* device, int count);
