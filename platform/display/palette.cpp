/*
 * Reads a palette file into the display record's 256 colours and writes those into the palettes of
 * the front-end surfaces. LoadPaletteFile has ParsePaletteText fill TheDisplay->paletteEntries,
 * copies them to the game palette object, then pushes them out. The surfaces are fed from the
 * display's entries; the game palette object only has to exist for RealizeGamePalette to go on.
 * The entries must therefore be filled before any surface step runs.
 */
#include "platform/display/palette.h"

#include "host/system/files.h"
#include "host/window/message_box.h"
#include "host/window/palette.h"
#include "host/window/surface.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/display/dx_result_texts.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

struct GamePalette {
    PaletteEntry entries[256];
};

namespace {

// The identity palette serves only to hand the system palette back; on Linux nothing
// takes it, but its lifetime is kept so the callers' checks hold.
bool g_identityPalette = false;

// One game palette exists at a time; the record's handle points here while it does.
GamePalette g_gamePalette;

// Next decimal number of the text, skipping blanks and line ends; 0 at the end or at
// something that is no number.
int NextNumber(const char*& p, const char* end, long* value)
{
    while (p < end && std::isspace(static_cast<unsigned char>(*p)))
        p++;
    if (p >= end || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+'))
        return 0;
    char* stop = nullptr;
    *value = std::strtol(p, &stop, 10);
    // A lone sign passes the test above, but strtol finds no digits after it and leaves stop at p.
    if (stop == p)
        return 0;
    p = stop;
    return 1;
}

// Clamps instead of wrapping: 300 becomes 255, where a bare cast would give 44, and -5 becomes 0.
uint8_t Channel(long value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Writes all 256 of the display's colours into the surface's palette. The result of the restore is
// dropped; the caller sees the error of the palette query or of the write.
HostResult SetPaletteOf(HostSurface* surface)
{
    (void)HostRestoreSurface(surface);
    HostPalette* palette = nullptr;
    HostResult r = HostGetSurfacePalette(surface, &palette);
    if (r != DD_OK)
        return r;
    HostPaletteEntry entries[256];
    for (int i = 0; i < 256; i++) {
        const PaletteEntry& e = TheDisplay->paletteEntries[i];
        entries[i] = HostPaletteEntry{e.red, e.green, e.blue, 0};
    }
    return HostSetPaletteEntries(palette, 0, 256, entries);
}

// On own surfaces: the primary surface's and the back buffer's palettes take the colours.
// Surfaces without a palette of their own (deeper displays) have nothing to set.
void SetSurfacePalettes(bool report)
{
    for (HostSurface* surface : {TheDisplay->primarySurface, TheDisplay->backBuffer}) {
        if (!surface)
            continue;
        HostPixelFormat format{};
        // A surface whose format cannot be read is not skipped: it goes on to SetPaletteOf, so
        // that a failure there can be reported.
        if (HostGetPixelFormat(surface, &format) == DD_OK && !(format.flags & HOST_PF_PALETTEINDEXED8))
            continue;
        const HostResult r = SetPaletteOf(surface);
        if (r != DD_OK && report) {
            FlipToGdi();
            const char* text = GetDDErrorText(r);
            HostMessageBox("ERROR Set Palette: Attach", text ? text : "");
        }
    }
}

}  // namespace

// Numbers are read in base 10 and may be split by any blanks. "JASC-PAL 0100 2 255 0 0 0 300 0"
// gives version 100 and count 2, then the colours (255, 0, 0) and (0, 255, 0), with *read 2.
PaletteFileResult ParsePaletteText(const char* text, size_t length, PaletteEntry* entries, int* read)
{
    if (read)
        *read = 0;
    // strtol needs a terminated text.
    const std::string copy(text, length);
    const char* p = copy.c_str();
    const char* end = p + copy.size();
    while (p < end && std::isspace(static_cast<unsigned char>(*p)))
        p++;
    // At the end of the text the position equals the size, which compare accepts, so an empty or
    // short text is merely unequal.
    if (copy.compare(static_cast<size_t>(p - copy.c_str()), 8, "JASC-PAL") != 0)
        return PaletteFileResult::NOT_A_PALETTE;
    p += 8;
    long version = 0, count = 0;
    if (!NextNumber(p, end, &version) || !NextNumber(p, end, &count))
        return PaletteFileResult::NOT_A_PALETTE;
    int taken = 0;
    // A count of zero or less takes no colours and still gives OK; a count above 256 stops at the
    // size of the table.
    for (long i = 0; i < count && i < 256; i++) {
        long r, g, b;
        // All three channels are read before the entry is touched, so a colour that breaks off
        // leaves its entry whole.
        if (!NextNumber(p, end, &r) || !NextNumber(p, end, &g) || !NextNumber(p, end, &b))
            break;
        entries[i].red = Channel(r);
        entries[i].green = Channel(g);
        entries[i].blue = Channel(b);
        entries[i].flags = 0;
        taken++;
    }
    if (read)
        *read = taken;
    return PaletteFileResult::OK;
}

void LoadPaletteFile(const char* name)
{
    const char* root = GetDataRoot(DATA_GFX2);
    if (TheDisplay && name && root) {
        char path[PATH_BUFFER_SIZE];
        std::snprintf(path, sizeof path, "%s%s", root, name);
        FILE* file = HostOpenFile(path, "rb");
        if (!file) {
            FlipToGdi();
            HostMessageBox("ERROR: Set Palette: Load File", "Cannot find palete file");
        } else {
            std::string text;
            char chunk[4096];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
                text.append(chunk, n);
            std::fclose(file);
            // The colours go straight into the display record. A refused text is refused before
            // the first entry is written, so the old palette survives; a short one is accepted,
            // and with 200 colours entries 200 to 255 keep their earlier values.
            if (ParsePaletteText(text.data(), text.size(), TheDisplay->paletteEntries, nullptr) !=
                PaletteFileResult::OK) {
                FlipToGdi();
                const std::string message = std::string("Damaged palette file '") + path + "'";
                HostMessageBox("ERROR: Set Palette: Load File", message.c_str());
            } else {
                if (!TheDisplay->gamePalette)
                    TheDisplay->gamePalette = &g_gamePalette;
                std::memcpy(TheDisplay->gamePalette->entries, TheDisplay->paletteEntries,
                            sizeof TheDisplay->paletteEntries);
                // Needs the game palette pointer set above. It writes the primary surface only and
                // drops errors; SetSurfacePalettes then covers the back buffer as well and reports
                // failures.
                RealizeGamePalette();
                if (TheDisplay->primarySurface)
                    SetSurfacePalettes(true);
            }
        }
    }
}

// The 1 means that window, display and game palette were there; a primary surface that cannot be
// restored or has no palette does not change it.
int RealizeGamePalette()
{
    if (!HostWindowExists() || !TheDisplay || !TheDisplay->gamePalette)
        return 0;
    PumpMessages();
    PumpMessages();
    if (TheDisplay->primarySurface && HostRestoreSurface(TheDisplay->primarySurface) == DD_OK) {
        HostPalette* palette = nullptr;
        if (HostGetSurfacePalette(TheDisplay->primarySurface, &palette) == DD_OK)
            (void)SetPaletteOf(TheDisplay->primarySurface);
    }
    return 1;
}

int RestoreSystemPalette()
{
    if (!HostWindowExists() || !TheDisplay || !g_identityPalette)
        return 0;
    PumpMessages();
    return 1;
}

void FreeGamePalette()
{
    RestoreSystemPalette();
    if (!TheDisplay || !TheDisplay->gamePalette)
        return;
    // The object is static, so clearing the pointer is all the deleting there is; the display's
    // own entries stay as they were.
    TheDisplay->gamePalette = nullptr;
}

void CreateIdentityPalette()
{
    g_identityPalette = true;
}

void DeleteIdentityPalette()
{
    g_identityPalette = false;
}

int IdentityPaletteExists()
{
    return g_identityPalette ? 1 : 0;
}
