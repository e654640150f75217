// One 640 x 480 movie frame, 8-bit raw or an RLE8 key frame: decoded into the bitmap
// buffer, copied onto a 16-bit frame surface and blitted mirrored onto the back buffer, or
// decoded straight into an 8-bit frame surface and blitted.
#include "host/window/surface.h"
#include "host/video/video_decoders.h"
#include "tools/sampledata/avi_writer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The same size serves the picture, the frame format, the draw device and the frame surface, so
// each full-surface blit is one to one and no scaling enters the figures.
constexpr int W = 640;
constexpr int H = 480;

// A picture with long runs and busy stretches, as the sample movies have.
std::vector<uint32_t> Picture()
{
    // Each element holds one 8-bit pixel. Columns 201 to 259 change from pixel to pixel: x 210, y
    // 3 gives 630 % 251 = 128. Elsewhere a row is one value, y / 16, which runs from 0 to 29. No
    // value exceeds 250, so narrowing to a byte loses nothing.
    std::vector<uint32_t> p(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            p[static_cast<size_t>(y) * W + x] = (x > 200 && x < 260) ? static_cast<uint32_t>((x * y) % 251)
                                                                   : static_cast<uint32_t>(y / 16);
    return p;
}

// An encoded frame with what is needed to decode and show it; the size of data is what the decoder
// is told to read, so it must match the compression named in format.
struct Frame {
    AviVideoFormat format{};
    std::vector<uint8_t> data;
    std::vector<HostPaletteEntry> colours;
};

Frame MakeFrame(bool rle)
{
    Frame f;
    f.format.headerSize = 40;
    f.format.width = W;
    f.format.height = H;
    f.format.bitCount = 8;
    f.format.compression = rle ? AVI_BI_RLE8 : AVI_BI_RGB;
    const std::vector<uint32_t> p = Picture();
    if (rle) {
        f.data = EncodeRle8(p.data(), nullptr, W, H);
    } else {
        // Each 32-bit element is narrowed to a byte. A row of 640 bytes is already a multiple of
        // four, so the raw frame needs no row padding.
        f.data.assign(p.begin(), p.end());
    }
    // All 256 entries are filled so that any pixel value has a colour; entry 200 becomes 200, 55,
    // 100, 0.
    for (int i = 0; i < 256; ++i)
        f.colours.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0});
    return f;
}

void DibPathOnto16(benchmark::State& state, bool rle)
{
    // The frame is built before the timed loop, so encoding is not measured.
    const Frame f = MakeFrame(rle);
    HostDrawDevice* device = HostCreateDrawDevice(W, H, 16);
    HostSurface* primary = nullptr;
    HostSurface* back = nullptr;
    HostSurface* frame = nullptr;
    (void)HostCreateScreenSurfaces(device, &primary, &back);
    (void)HostCreateOffscreenSurface(device, W, H, HOST_SURFACE_SYSTEM_MEMORY, &frame);
    // One stride sizes the buffer and is handed to both the decoder and the copy, so the two agree
    // on where each row starts.
    std::vector<uint8_t> dib(static_cast<size_t>(VideoRowStride(W, 8)) * H);
    for (auto _ : state) {
        (void)DecodeVideoFrame(f.format, f.data.data(), static_cast<uint32_t>(f.data.size()), dib.data(),
                               static_cast<int32_t>(VideoRowStride(W, 8)));
        (void)HostCopyDibToSurface(frame, W, H, dib.data(), VideoRowStride(W, 8), 8, f.colours.data());
        (void)HostBlt(back, nullptr, frame, nullptr, HOST_BLT_WAIT | HOST_BLT_MIRROR_UP_DOWN, 0);
        // Makes the compiler treat the written pixels as read, so it cannot drop the stores.
        benchmark::ClobberMemory();
    }
    (void)HostReleaseSurface(frame);
    (void)HostReleaseSurface(primary);
    HostDestroyDrawDevice(device);
}

// The surface has the frame's own depth, so the pixels go in as palette indices and the colours
// are not used.
void DirectOnto8(benchmark::State& state, bool rle)
{
    const Frame f = MakeFrame(rle);
    HostDrawDevice* device = HostCreateDrawDevice(W, H, 8);
    HostSurface* primary = nullptr;
    HostSurface* back = nullptr;
    HostSurface* frame = nullptr;
    (void)HostCreateScreenSurfaces(device, &primary, &back);
    (void)HostCreateOffscreenSurface(device, W, H, HOST_SURFACE_SYSTEM_MEMORY, &frame);
    for (auto _ : state) {
        void* pixels = nullptr;
        int32_t pitch = 0;
        // The lock is taken and given back within each iteration, so its cost counts. The pitch
        // comes from the lock, not from W, and the surface is unlocked before the blit reads it.
        if (HostLockSurface(frame, &pixels, &pitch) == DD_OK) {
            (void)DecodeVideoFrame(f.format, f.data.data(), static_cast<uint32_t>(f.data.size()),
                                   static_cast<uint8_t*>(pixels), pitch);
            (void)HostUnlockSurface(frame);
        }
        (void)HostBlt(back, nullptr, frame, nullptr, HOST_BLT_WAIT, 0);
        benchmark::ClobberMemory();
    }
    (void)HostReleaseSurface(frame);
    (void)HostReleaseSurface(primary);
    HostDestroyDrawDevice(device);
}

void BM_Raw8ViaDibOnto16(benchmark::State& state) { DibPathOnto16(state, false); }
void BM_Rle8KeyViaDibOnto16(benchmark::State& state) { DibPathOnto16(state, true); }
void BM_Raw8DirectOnto8(benchmark::State& state) { DirectOnto8(state, false); }
void BM_Rle8KeyDirectOnto8(benchmark::State& state) { DirectOnto8(state, true); }

}  // namespace

BENCHMARK(BM_Raw8ViaDibOnto16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle8KeyViaDibOnto16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw8DirectOnto8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle8KeyDirectOnto8)->Unit(benchmark::kMillisecond);
