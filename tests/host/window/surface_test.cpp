/*
 * Checks the drawing surfaces, which answer with DirectDraw result codes, at 8 and 16 bits per
 * pixel: fills, keyed, stretched and overlapping copies, loss and restoring, sharing between
 * threads, palettes and conversion to 32-bit colour. Most tests take a device and surfaces from
 * SurfaceFixture, write with Fill or through a raw lock, and read single pixels back with Pixel.
 * Pixel takes a lock of its own, so a test must unlock a surface before reading it that way. Tests
 * of the screen pair or of a device's end create and destroy their device by hand.
 */
#include "host/window/palette.h"
#include "host/window/surface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// One device and an off-screen surface of it, released at the end.
struct SurfaceFixture {
    HostDrawDevice* device = nullptr;
    // Owned by the fixture and released in its destructor, so a test must not release a surface it
    // got from Make.
    std::vector<HostSurface*> surfaces;

    explicit SurfaceFixture(int bitsPerPixel, int width = 64, int height = 48)
    {
        device = HostCreateDrawDevice(width, height, bitsPerPixel);
    }
    // Surfaces go before their device: one that outlives it turns lost, though it can still be
    // released.
    ~SurfaceFixture()
    {
        for (HostSurface* surface : surfaces)
            (void)HostReleaseSurface(surface);
        HostDestroyDrawDevice(device);
    }
    HostSurface* Make(int width, int height)
    {
        HostSurface* surface = nullptr;
        // A failure is recorded but does not stop the test, since the ASSERT macros work only in
        // functions returning void.
        EXPECT_EQ(HostCreateOffscreenSurface(device, width, height, 0, &surface), DD_OK);
        surfaces.push_back(surface);
        return surface;
    }
};

// Reads one pixel as its raw value: a palette index at 8 bits, a 5-6-5 colour at 16. The surface
// must be neither lost nor locked, or the lock fails and there are no pixels to read.
uint32_t Pixel(HostSurface* surface, int x, int y)
{
    void* pixels = nullptr;
    int32_t pitch = 0;
    EXPECT_EQ(HostLockSurface(surface, &pixels, &pitch), DD_OK);
    HostSurfaceDesc desc{};
    EXPECT_EQ(HostGetSurfaceDesc(surface, &desc), DD_OK);
    // The pitch is the distance between rows in bytes, so rows are found with it and not with the
    // width.
    const uint8_t* row = static_cast<const uint8_t*>(pixels) + y * pitch;
    uint32_t value = 0;
    if (desc.pixelFormat.rgbBitCount == 8) {
        value = row[x];
    } else {
        uint16_t wide;
        // Copied bytewise, so the read does not depend on alignment or on the type of the buffer.
        std::memcpy(&wide, row + x * 2, 2);
        value = wide;
    }
    EXPECT_EQ(HostUnlockSurface(surface), DD_OK);
    return value;
}

// A null rectangle fills the whole surface. A failed ASSERT here leaves only Fill, and the calling
// test runs on.
void Fill(HostSurface* surface, const HostRect* rect, uint32_t colour)
{
    ASSERT_EQ(HostBlt(surface, rect, nullptr, nullptr, HOST_BLT_COLORFILL | HOST_BLT_WAIT, colour), DD_OK);
}

TEST(HostSurface, PixelFormatsOfBothDepths)
{
    SurfaceFixture wide(16);
    HostPixelFormat format{};
    ASSERT_EQ(HostGetPixelFormat(wide.Make(4, 4), &format), DD_OK);
    EXPECT_EQ(format.size, 32u);
    EXPECT_EQ(format.flags, HOST_PF_RGB);
    EXPECT_EQ(format.rgbBitCount, 16u);
    // The masks describe 5-6-5: red in bits 11 to 15, green in 5 to 10, blue in 0 to 4.
    EXPECT_EQ(format.redMask, 0xF800u);
    EXPECT_EQ(format.greenMask, 0x07E0u);
    EXPECT_EQ(format.blueMask, 0x001Fu);

    SurfaceFixture narrow(8);
    ASSERT_EQ(HostGetPixelFormat(narrow.Make(4, 4), &format), DD_OK);
    EXPECT_EQ(format.rgbBitCount, 8u);
    EXPECT_TRUE(format.flags & HOST_PF_PALETTEINDEXED8);

    // A depth of 24 and a width of zero are both refused with null, which leaves no device to
    // destroy.
    EXPECT_EQ(HostCreateDrawDevice(640, 480, 24), nullptr);
    EXPECT_EQ(HostCreateDrawDevice(0, 480, 16), nullptr);
}

TEST(HostSurface, FillsOnlyItsRectangle)
{
    SurfaceFixture fixture(16);
    HostSurface* surface = fixture.Make(8, 8);
    Fill(surface, nullptr, 0x1234);
    // Left, top, right, bottom: this covers columns 2 to 4 and rows 3 to 5.
    const HostRect inner{2, 3, 5, 6};
    Fill(surface, &inner, 0xF800);
    EXPECT_EQ(Pixel(surface, 2, 3), 0xF800u);
    EXPECT_EQ(Pixel(surface, 4, 5), 0xF800u);
    EXPECT_EQ(Pixel(surface, 5, 5), 0x1234u);  // right edge is exclusive
    EXPECT_EQ(Pixel(surface, 4, 6), 0x1234u);  // bottom edge is exclusive
    EXPECT_EQ(Pixel(surface, 1, 3), 0x1234u);
}

TEST(HostSurface, HalfFillBlendsEachChannel)
{
    SurfaceFixture fixture(16);
    HostSurface* surface = fixture.Make(4, 4);
    Fill(surface, nullptr, 0xFFFF);
    ASSERT_EQ(HostBlt(surface, nullptr, nullptr, nullptr, HOST_BLT_COLORFILL | HOST_BLT_ALPHA_HALF | HOST_BLT_WAIT, 0),
              DD_OK);
    // White is 31, 63, 31 in its channels, and halving each towards black gives 15, 31, 15, or
    // 0x7BEF. Shifting the whole value would give 0x7FFF, with bits of one channel fallen into the
    // next.
    EXPECT_EQ(Pixel(surface, 0, 0), (15u << 11) | (31u << 5) | 15u);

    SurfaceFixture palette(8);
    // At 8 bits a pixel is a palette index, and half an index is not half a colour, so the blend
    // is refused.
    EXPECT_EQ(HostBlt(palette.Make(4, 4), nullptr, nullptr, nullptr, HOST_BLT_COLORFILL | HOST_BLT_ALPHA_HALF, 0),
              DDERR_UNSUPPORTED);
}

TEST(HostSurface, KeyedBlitsSkipTheKeyRange)
{
    SurfaceFixture fixture(8);
    HostSurface* src = fixture.Make(4, 1);
    HostSurface* dest = fixture.Make(4, 1);
    void* pixels = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(HostLockSurface(src, &pixels, &pitch), DD_OK);
    const uint8_t row[4] = {0, 5, 6, 9};
    // The surface is a single row, so the pitch does not matter here.
    std::memcpy(pixels, row, 4);
    ASSERT_EQ(HostUnlockSurface(src), DD_OK);
    Fill(dest, nullptr, 77);

    // Without a key set the keyed blit is refused and draws nothing.
    EXPECT_EQ(HostBltFast(dest, 0, 0, src, nullptr, HOST_BLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
    EXPECT_EQ(Pixel(dest, 0, 0), 77u);

    // Both ends of the range belong to the key: 5 and 6 are skipped while 0 and 9 are copied,
    // which turns four pixels of 77 into 0, 77, 77, 9.
    ASSERT_EQ(HostSetColorKey(src, 5, 6), DD_OK);
    ASSERT_EQ(HostBltFast(dest, 0, 0, src, nullptr, HOST_BLTFAST_SRCCOLORKEY), DD_OK);
    EXPECT_EQ(Pixel(dest, 0, 0), 0u);
    EXPECT_EQ(Pixel(dest, 1, 0), 77u);
    EXPECT_EQ(Pixel(dest, 2, 0), 77u);
    EXPECT_EQ(Pixel(dest, 3, 0), 9u);

    ASSERT_EQ(HostBlt(dest, nullptr, src, nullptr, HOST_BLT_WAIT, 0), DD_OK);  // unkeyed copies all
    EXPECT_EQ(Pixel(dest, 1, 0), 5u);
}

TEST(HostSurface, StretchedBlitTakesNearestPixels)
{
    SurfaceFixture fixture(16);
    HostSurface* src = fixture.Make(2, 2);
    HostSurface* dest = fixture.Make(8, 8);
    const HostRect topLeft{0, 0, 1, 1};
    Fill(src, nullptr, 0x001F);
    Fill(src, &topLeft, 0xF800);
    ASSERT_EQ(HostSetColorKey(src, 0x001F, 0x001F), DD_OK);
    Fill(dest, nullptr, 0x07E0);

    // Four by four pixels from a two by two source, so each source pixel covers a two by two
    // block. Columns 2 and 3 come from source column 0, columns 4 and 5 from column 1, and rows
    // likewise.
    const HostRect target{2, 2, 6, 6};
    ASSERT_EQ(HostBlt(dest, &target, src, nullptr, HOST_BLT_KEYSRC | HOST_BLT_WAIT, 0), DD_OK);
    EXPECT_EQ(Pixel(dest, 2, 2), 0xF800u);
    EXPECT_EQ(Pixel(dest, 3, 3), 0xF800u);
    EXPECT_EQ(Pixel(dest, 4, 4), 0x07E0u);  // keyed source pixel left the destination alone
    EXPECT_EQ(Pixel(dest, 6, 6), 0x07E0u);  // outside the target
}

TEST(HostSurface, OverlappingBlitWithinOneSurface)
{
    SurfaceFixture fixture(8);
    HostSurface* surface = fixture.Make(4, 1);
    void* pixels = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(HostLockSurface(surface, &pixels, &pitch), DD_OK);
    const uint8_t row[4] = {1, 2, 3, 4};
    std::memcpy(pixels, row, 4);
    ASSERT_EQ(HostUnlockSurface(surface), DD_OK);
    const HostRect source{0, 0, 3, 1};
    // Moves 1, 2, 3 one column to the right over themselves, for 1, 1, 2, 3. A plain copy from
    // left to right would read pixels it had just written and smear the 1 across the row.
    ASSERT_EQ(HostBltFast(surface, 1, 0, surface, &source, HOST_BLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Pixel(surface, 1, 0), 1u);
    EXPECT_EQ(Pixel(surface, 2, 0), 2u);
    EXPECT_EQ(Pixel(surface, 3, 0), 3u);
}

TEST(HostSurface, RefusesBadRectanglesAndDrawsNothing)
{
    SurfaceFixture fixture(16);
    HostSurface* src = fixture.Make(8, 8);
    HostSurface* dest = fixture.Make(8, 8);
    Fill(src, nullptr, 0xFFFF);
    Fill(dest, nullptr, 0);
    const HostRect cases[] = {
        {3, 3, 3, 5},     // empty
        {5, 2, 2, 6},     // inverted
        {-1, 0, 4, 4},    // starts before the surface
        {4, 4, 9, 8},     // passes the right edge
        {0, 6, 8, 9},     // passes the bottom
    };
    // Each rectangle is tried as a fill target and as the source of both kinds of copy. The left
    // edge differs in every case, so printing it is enough to tell which one failed.
    for (const HostRect& rect : cases) {
        EXPECT_EQ(HostBlt(dest, &rect, nullptr, nullptr, HOST_BLT_COLORFILL, 1), DDERR_INVALIDRECT) << rect.left;
        EXPECT_EQ(HostBlt(dest, nullptr, src, &rect, HOST_BLT_WAIT, 0), DDERR_INVALIDRECT) << rect.left;
        EXPECT_EQ(HostBltFast(dest, 0, 0, src, &rect, 0), DDERR_INVALIDRECT) << rect.left;
    }
    const HostRect whole{0, 0, 8, 8};
    const HostRect corner{0, 0, 2, 2};
    // The copy is two wide, so from column 7 it would end at 9 on a surface of 8. It is refused
    // whole, not clipped.
    EXPECT_EQ(HostBltFast(dest, 7, 0, src, &corner, 0), DDERR_INVALIDRECT);  // one column past the edge
    EXPECT_EQ(HostBltFast(dest, -1, 0, src, &corner, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(HostBltFast(dest, 6, 6, src, &corner, 0), DD_OK);  // ending exactly at the edge
    // Apart from the one good copy in the corner the surface must still be 0, which shows that
    // none of the refused calls drew a part of its work first.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Pixel(dest, x, y), (x >= 6 && y >= 6) ? 0xFFFFu : 0u) << x << "," << y;
    EXPECT_EQ(HostBlt(dest, &whole, src, &whole, HOST_BLT_WAIT, 0), DD_OK);
}

TEST(HostSurface, LostSurfaceRefusesUntilRestored)
{
    SurfaceFixture fixture(16);
    HostSurface* src = fixture.Make(4, 4);
    HostSurface* dest = fixture.Make(4, 4);
    Fill(src, nullptr, 0x1111);
    HostLoseSurfaceForTest(src);
    EXPECT_EQ(HostIsSurfaceLost(src), DDERR_SURFACELOST);
    // Either side being lost stops the work: here it is the source of a copy, on the next line the
    // target of a fill.
    EXPECT_EQ(HostBltFast(dest, 0, 0, src, nullptr, 0), DDERR_SURFACELOST);
    EXPECT_EQ(HostBlt(src, nullptr, nullptr, nullptr, HOST_BLT_COLORFILL, 1), DDERR_SURFACELOST);
    void* pixels = nullptr;
    int32_t pitch = 0;
    EXPECT_EQ(HostLockSurface(src, &pixels, &pitch), DDERR_SURFACELOST);

    // Restoring has to come before Pixel, which could not lock the surface while it was lost.
    ASSERT_EQ(HostRestoreSurface(src), DD_OK);
    EXPECT_EQ(HostIsSurfaceLost(src), DD_OK);
    EXPECT_EQ(Pixel(src, 0, 0), 0u);  // the image must be loaded again
    EXPECT_EQ(HostBltFast(dest, 0, 0, src, nullptr, 0), DD_OK);
}

TEST(HostSurface, ScreenPairRestoresTogether)
{
    HostDrawDevice* device = HostCreateDrawDevice(32, 24, 16);
    HostSurface* primary = nullptr;
    HostSurface* back = nullptr;
    ASSERT_EQ(HostCreateScreenSurfaces(device, &primary, &back), DD_OK);
    HostSurface* second = nullptr;
    HostSurface* secondBack = nullptr;
    // A device holds one screen pair at a time, so a second request fails while the first pair
    // lives.
    EXPECT_EQ(HostCreateScreenSurfaces(device, &second, &secondBack), DDERR_PRIMARYSURFACEALREADYEXISTS);
    HostSurfaceDesc desc{};
    ASSERT_EQ(HostGetSurfaceDesc(back, &desc), DD_OK);
    EXPECT_EQ(desc.width, 32);
    EXPECT_EQ(desc.height, 24);
    EXPECT_TRUE(desc.caps & HOST_SURFACE_BACK_BUFFER);

    HostLoseAllSurfacesForTest(device);
    // The back buffer was made along with the primary and cannot be restored by itself; restoring
    // the primary brings both back.
    EXPECT_EQ(HostRestoreSurface(back), DDERR_IMPLICITLYCREATED);
    ASSERT_EQ(HostRestoreSurface(primary), DD_OK);
    EXPECT_EQ(HostIsSurfaceLost(back), DD_OK);

    // Releasing follows the same rule: the back buffer refuses, and the primary is the one to
    // release.
    EXPECT_EQ(HostReleaseSurface(back), DDERR_IMPLICITLYCREATED);
    EXPECT_EQ(HostReleaseSurface(primary), DD_OK);
    HostDestroyDrawDevice(device);
}

TEST(HostSurface, SurfaceOutlivingItsDeviceIsLostForGood)
{
    HostDrawDevice* device = HostCreateDrawDevice(16, 16, 8);
    HostSurface* surface = nullptr;
    ASSERT_EQ(HostCreateOffscreenSurface(device, 4, 4, HOST_SURFACE_SYSTEM_MEMORY, &surface), DD_OK);
    HostDestroyDrawDevice(device);
    EXPECT_EQ(HostIsSurfaceLost(surface), DDERR_SURFACELOST);
    // With the device gone there is nothing to restore onto, so this loss is permanent. The handle
    // stays usable for asking and must still be released by its holder.
    EXPECT_EQ(HostRestoreSurface(surface), DDERR_WRONGMODE);
    EXPECT_EQ(HostReleaseSurface(surface), DD_OK);
}

// A movie worker makes its frame surface on the draw device while the main thread makes
// and frees its own: the device's list must keep every surface of both, and none freed.
TEST(HostSurface, WorkersAndTheMainThreadShareOneDevice)
{
    constexpr int WORKERS = 4;
    constexpr int PER_WORKER = 400;
    HostDrawDevice* device = HostCreateDrawDevice(64, 48, 16);
    // One list per worker, so the pushes need no lock; the main thread reads the lists only after
    // joining.
    std::vector<HostSurface*> made[WORKERS];
    std::atomic<int> running{WORKERS};
    std::vector<std::thread> workers;
    for (int w = 0; w < WORKERS; w++) {
        // The worker number is captured by value because the loop goes on changing it. The rest is
        // captured by reference and outlives the threads, which are joined below.
        workers.emplace_back([&, w] {
            for (int i = 0; i < PER_WORKER; i++) {
                HostSurface* surface = nullptr;
                // A failed creation is not reported here but shows up later as a list shorter than
                // PER_WORKER.
                if (HostCreateOffscreenSurface(device, 2, 2, HOST_SURFACE_SYSTEM_MEMORY, &surface) == DD_OK)
                    made[w].push_back(surface);
            }
            running.fetch_sub(1);
        });
    }
    int churned = 0;
    // Runs while any worker is still creating, and for at least 1000 rounds, so the device's list
    // is added to and removed from while the workers extend it.
    while (running.load() > 0 || churned < 1000) {
        HostSurface* own = nullptr;
        EXPECT_EQ(HostCreateOffscreenSurface(device, 2, 2, HOST_SURFACE_SYSTEM_MEMORY, &own), DD_OK);
        EXPECT_EQ(HostReleaseSurface(own), DD_OK);
        churned++;
    }
    // All threads must have ended before the device is destroyed, since they create surfaces on
    // it.
    for (std::thread& t : workers)
        t.join();
    // Every worker surface is still on the device's list: destroying the device loses each.
    HostDestroyDrawDevice(device);
    for (const auto& list : made) {
        ASSERT_EQ(list.size(), static_cast<size_t>(PER_WORKER));
        for (HostSurface* surface : list)
            EXPECT_EQ(HostIsSurfaceLost(surface), DDERR_SURFACELOST);
    }
    for (const auto& list : made)
        for (HostSurface* surface : list)
            EXPECT_EQ(HostReleaseSurface(surface), DD_OK);
}

TEST(HostSurface, BusyBlitterAnswersUnlessWaitedFor)
{
    SurfaceFixture fixture(16);
    HostSurface* src = fixture.Make(2, 2);
    HostSurface* dest = fixture.Make(2, 2);
    // Busy for one attempt: the first copy is turned away and uses it up, so the same call then
    // succeeds. With the wait flag the copy outlasts it and the caller never sees the answer.
    HostSetBlitterBusyForTest(fixture.device, 1);
    EXPECT_EQ(HostBltFast(dest, 0, 0, src, nullptr, 0), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(HostBltFast(dest, 0, 0, src, nullptr, 0), DD_OK);
    HostSetBlitterBusyForTest(fixture.device, 1);
    EXPECT_EQ(HostBlt(dest, nullptr, src, nullptr, HOST_BLT_WAIT, 0), DD_OK);

    void* pixels = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(HostLockSurface(dest, &pixels, &pitch), DD_OK);
    // A locked surface takes neither a copy nor a second lock. Locks do not nest and the refused
    // one changes nothing, so one unlock is enough and another finds no lock.
    EXPECT_EQ(HostBltFast(dest, 0, 0, src, nullptr, 0), DDERR_SURFACEBUSY);
    EXPECT_EQ(HostLockSurface(dest, &pixels, &pitch), DDERR_SURFACEBUSY);
    EXPECT_EQ(HostUnlockSurface(dest), DD_OK);
    EXPECT_EQ(HostUnlockSurface(dest), DDERR_NOTLOCKED);
}

TEST(HostSurface, CapsFollowVideoMemory)
{
    SurfaceFixture fixture(16);
    HostCaps hardware{};
    HostCaps emulation{};
    ASSERT_EQ(HostGetDeviceCaps(fixture.device, &hardware, &emulation), DD_OK);
    EXPECT_FALSE(hardware.caps & HOST_CAPS_BLT);
    EXPECT_TRUE(emulation.caps & HOST_CAPS_BLT);
    HostSurfaceDesc desc{};
    // No memory kind is asked for, so the device decides: system memory here, video memory once it
    // is said to have some.
    ASSERT_EQ(HostGetSurfaceDesc(fixture.Make(2, 2), &desc), DD_OK);
    EXPECT_TRUE(desc.caps & HOST_SURFACE_SYSTEM_MEMORY);

    HostSetDeviceVideoMemory(fixture.device, 1);
    // Null is accepted for the half of the answer that is not wanted.
    ASSERT_EQ(HostGetDeviceCaps(fixture.device, &hardware, nullptr), DD_OK);
    EXPECT_TRUE(hardware.caps & HOST_CAPS_BLT);
    ASSERT_EQ(HostGetSurfaceDesc(fixture.Make(2, 2), &desc), DD_OK);
    EXPECT_TRUE(desc.caps & HOST_SURFACE_VIDEO_MEMORY);
}

TEST(HostPalette, EntriesAndPresentingThroughThePrimaryPalette)
{
    HostDrawDevice* device = HostCreateDrawDevice(2, 1, 8);
    HostSurface* primary = nullptr;
    HostSurface* back = nullptr;
    ASSERT_EQ(HostCreateScreenSurfaces(device, &primary, &back), DD_OK);
    HostPalette* palette = nullptr;
    HostPaletteEntry entries[256] = {};
    entries[3] = {10, 20, 30, 0};
    ASSERT_EQ(HostCreatePalette(device, entries, &palette), DD_OK);
    HostPalette* attached = nullptr;
    EXPECT_EQ(HostGetSurfacePalette(primary, &attached), DDERR_NOPALETTEATTACHED);
    ASSERT_EQ(HostAttachPalette(primary, palette), DD_OK);
    ASSERT_EQ(HostReleasePalette(palette), DD_OK);  // the surface keeps it alive
    ASSERT_EQ(HostGetSurfacePalette(primary, &attached), DD_OK);

    const HostPaletteEntry red = {255, 0, 0, 0};
    ASSERT_EQ(HostSetPaletteEntries(attached, 4, 1, &red), DD_OK);
    // Entries 250 to 256 would run one past the last index, 255, so the whole call is refused.
    EXPECT_EQ(HostSetPaletteEntries(attached, 250, 7, entries), DDERR_INVALIDPARAMS);
    HostPaletteEntry read[2] = {};
    // Reads across entry 3, given at creation, and entry 4, changed later through the attached
    // palette.
    ASSERT_EQ(HostGetPaletteEntries(attached, 3, 2, read), DD_OK);
    EXPECT_EQ(read[0].green, 20);
    EXPECT_EQ(read[1].red, 255);

    void* pixels = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(HostLockSurface(back, &pixels, &pitch), DD_OK);
    static_cast<uint8_t*>(pixels)[0] = 3;
    static_cast<uint8_t*>(pixels)[1] = 4;
    ASSERT_EQ(HostUnlockSurface(back), DD_OK);
    uint32_t rgb[2] = {};
    // The palette was attached to the primary only, yet the back buffer is converted through it.
    ASSERT_EQ(HostSurfaceToRgb(back, rgb, 2), DD_OK);
    // Entry 3 is 10, 20, 30, which is 0x0A, 0x14, 0x1E.
    EXPECT_EQ(rgb[0], 0x0A141Eu);
    EXPECT_EQ(rgb[1], 0xFF0000u);
    // The last argument is the room in pixels; one is too few for a surface of two.
    EXPECT_EQ(HostSurfaceToRgb(back, rgb, 1), DDERR_INVALIDPARAMS);

    SurfaceFixture wide(16);
    EXPECT_EQ(HostAttachPalette(wide.Make(2, 2), attached), DDERR_NOTPALETTIZED);
    EXPECT_EQ(HostReleaseSurface(primary), DD_OK);
    HostDestroyDrawDevice(device);
}

TEST(HostPalette, WideSurfacesConvertWithFullRange)
{
    SurfaceFixture fixture(16);
    HostSurface* surface = fixture.Make(1, 1);
    Fill(surface, nullptr, 0xFFFF);
    uint32_t rgb = 0;
    ASSERT_EQ(HostSurfaceToRgb(surface, &rgb, 1), DD_OK);
    // Full 5-6-5 white must become full white; shifting alone would stop at 0xF8FCF8.
    EXPECT_EQ(rgb, 0xFFFFFFu);
    Fill(surface, nullptr, 0x0800 | 0x0020 | 0x0001);
    ASSERT_EQ(HostSurfaceToRgb(surface, &rgb, 1), DD_OK);
    // The lowest bit of each channel: 1 becomes 8 in five bits and 4 in six, with nothing yet to
    // repeat from the top bits.
    EXPECT_EQ(rgb, 0x080408u);
}

// Rows are turned eight pixels at a time and the rest one by one: every 5-6-5 value, in a
// row of 13 (one run of eight and a tail), comes out as each channel widened by its top bits.
TEST(HostPalette, EveryWideValueConvertsAlikeInARunOfEightAndInTheTail)
{
    constexpr int WIDTH = 13;
    // Rounded up to 5042 rows, or 65546 pixels, so all 65536 values fit; the last ten wrap round
    // to 0 to 9.
    constexpr int HEIGHT = (65536 + WIDTH - 1) / WIDTH;
    SurfaceFixture fixture(16);
    HostSurface* surface = fixture.Make(WIDTH, HEIGHT);
    void* pixels = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(HostLockSurface(surface, &pixels, &pitch), DD_OK);
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        const uint16_t value = static_cast<uint16_t>(i);
        std::memcpy(static_cast<uint8_t*>(pixels) + (static_cast<size_t>(i / WIDTH) * pitch) + ((i % WIDTH) * 2), &value, 2);
    }
    ASSERT_EQ(HostUnlockSurface(surface), DD_OK);
    std::vector<uint32_t> rgb(static_cast<size_t>(WIDTH) * HEIGHT);
    ASSERT_EQ(HostSurfaceToRgb(surface, rgb.data(), WIDTH * HEIGHT), DD_OK);
    // Repeats the top bits below the shifted value: for five bits 31 gives 248 | 7 = 255, and 0
    // stays 0.
    auto widen = [](uint32_t v, int bits) { return (v << (8 - bits)) | (v >> ((2 * bits) - 8)); };
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        const uint32_t v = static_cast<uint16_t>(i);
        const uint32_t expected = (widen(v >> 11, 5) << 16) | (widen((v >> 5) & 0x3F, 6) << 8) | widen(v & 0x1F, 5);
        // Stops at the first mismatch, where EXPECT could print tens of thousands.
        ASSERT_EQ(rgb[static_cast<size_t>(i)], expected) << "value " << v << " at column " << (i % WIDTH);
    }
    // Pixels were laid down in counting order, so the index is also the 5-6-5 value.
    EXPECT_EQ(rgb[0xF800], 0xFF0000u);
    EXPECT_EQ(rgb[0x07E0], 0x00FF00u);
    EXPECT_EQ(rgb[0x001F], 0x0000FFu);
}

}  // namespace
