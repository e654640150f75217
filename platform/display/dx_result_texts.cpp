/*
 * Turns DirectDraw, DirectInput and DirectSound result codes into text and reports failures in a
 * message box. Two separate tables serve two lookups: DXResultText searches the long one, which
 * covers all three libraries, and GetDDErrorText searches a short one of drawing codes with terse
 * capital names. Both scan from the top and take the first match, and both fall back to a text
 * with the code in hexadecimal. CheckDXResult sits on top of DXResultText and turns a result into
 * a yes or no for its caller.
 */
#include "platform/display/dx_result_texts.h"

#include "host/window/message_box.h"
#include "host/system/result_codes.h"

#include <cstdio>

namespace {

// One row of either table. The texts are string literals, so a pointer to one stays valid for the
// whole run and must not be freed.
struct ResultText {
    HostResult code;
    const char* text;
};

// Drawing rows 0-100, input rows 101-123, sound rows 124-138, then the end row. Codes
// shared between the groups stand in more than one row; the first row wins.
const ResultText DXResultTexts[] = {
    {DDERR_WASSTILLDRAWING, "Was still drawing"},
    {DDERR_ALREADYINITIALIZED, "Already initialized"},
    {DDERR_CANNOTATTACHSURFACE, "Cannot attach surface"},
    {DDERR_CANNOTDETACHSURFACE, "Cannot detach surface"},
    {DDERR_CURRENTLYNOTAVAIL, "Support currently not available"},
    {DDERR_EXCEPTION, "An exception was encountered"},
    {DDERR_GENERIC, "Undefined error condition"},
    {DDERR_HEIGHTALIGN, "Height of rectangle is not aligned"},
    {DDERR_INCOMPATIBLEPRIMARY, "Incompatible primary surface"},
    {DDERR_INVALIDCAPS, "Invalid capabilities"},
    {DDERR_INVALIDCLIPLIST, "Invalid clip list"},
    {DDERR_INVALIDMODE, "Invalid display mode"},
    {DDERR_INVALIDOBJECT, "Invalid object"},
    {DDERR_INVALIDPARAMS, "Invalid Params"},
    {DDERR_INVALIDPIXELFORMAT, "Invalid pixel format"},
    {DDERR_INVALIDRECT, "Invalid rectangle"},
    {DDERR_LOCKEDSURFACES, "Surfaces are locked"},
    {DDERR_NO3D, "No 3D present"},
    {DDERR_NOALPHAHW, "No alpha hardware"},
    {DDERR_NOCLIPLIST, "No clip list"},
    {DDERR_NOCOLORCONVHW, "No colour conversion hardware"},
    {DDERR_NOCOOPERATIVELEVELSET, "No cooperative level set"},
    {DDERR_NOCOLORKEY, "No colour key"},
    {DDERR_NOCOLORKEYHW, "No colour key hardware"},
    {DDERR_NODIRECTDRAWSUPPORT, "No DirectDraw support"},
    {DDERR_NOEXCLUSIVEMODE, "No exclusive mode"},
    {DDERR_NOFLIPHW, "No flip hardware"},
    {DDERR_NOGDI, "No GDI present"},
    {DDERR_NOMIRRORHW, "No mirror hardware"},
    {DDERR_NOTFOUND, "Not found"},
    {DDERR_NOOVERLAYHW, "No overlay hardware"},
    {DDERR_NORASTEROPHW, "No raster operation hardware"},
    {DDERR_NOROTATIONHW, "No rotation hardware"},
    {DDERR_NOSTRETCHHW, "No stretch hardware"},
    {DDERR_NOT4BITCOLOR, "Not a 4-bit colour palette"},
    {DDERR_NOT4BITCOLORINDEX, "Not a 4-bit colour index palette"},
    {DDERR_NOT8BITCOLOR, "Not an 8-bit colour palette"},
    {DDERR_NOTEXTUREHW, "No texture mapping hardware"},
    {DDERR_NOVSYNCHW, "No vertical sync hardware"},
    {DDERR_NOZBUFFERHW, "No Z-buffer hardware"},
    {DDERR_NOZOVERLAYHW, "No Z-order overlay hardware"},
    {DDERR_OUTOFCAPS, "Out of capabilities"},
    {DDERR_OUTOFMEMORY, "Out of memory"},
    {DDERR_OUTOFVIDEOMEMORY, "Out of video memory"},
    {DDERR_OVERLAYCANTCLIP, "Overlay cannot clip"},
    {DDERR_OVERLAYCOLORKEYONLYONEACTIVE, "Only one overlay colour key can be active"},
    {DDERR_PALETTEBUSY, "Palette busy"},
    {DDERR_COLORKEYNOTSET, "Colour key not set"},
    {DDERR_SURFACEALREADYATTACHED, "Surface already attached"},
    {DDERR_SURFACEALREADYDEPENDENT, "Surface already dependent"},
    {DDERR_SURFACEBUSY, "Surface busy"},
    {DDERR_CANTLOCKSURFACE, "Cannot lock surface"},
    {DDERR_SURFACEISOBSCURED, "Surface is obscured"},
    {DDERR_SURFACELOST, "Surface Lost"},
    {DDERR_SURFACENOTATTACHED, "Surface not attached"},
    {DDERR_TOOBIGHEIGHT, "Height too big"},
    {DDERR_TOOBIGSIZE, "Size too big"},
    {DDERR_TOOBIGWIDTH, "Width too big"},
    {DDERR_UNSUPPORTED, "Unsupported"},
    {DDERR_UNSUPPORTEDFORMAT, "Unsupported format"},
    {DDERR_UNSUPPORTEDMASK, "Unsupported bit mask"},
    {DDERR_VERTICALBLANKINPROGRESS, "Vertical blank in progress"},
    {DDERR_WASSTILLDRAWING, "Was still drawing"},
    {DDERR_XALIGN, "Rectangle is not horizontally aligned"},
    {DDERR_INVALIDDIRECTDRAWGUID, "Invalid DirectDraw identifier"},
    {DDERR_DIRECTDRAWALREADYCREATED, "DirectDraw object already created"},
    {DDERR_NODIRECTDRAWHW, "No DirectDraw hardware"},
    {DDERR_PRIMARYSURFACEALREADYEXISTS, "Primary surface already exists"},
    {DDERR_NOEMULATION, "No emulation"},
    {DDERR_REGIONTOOSMALL, "Region too small"},
    {DDERR_CLIPPERISUSINGHWND, "Clipper is using a window"},
    {DDERR_NOCLIPPERATTACHED, "No clipper attached"},
    {DDERR_NOHWND, "No window"},
    {DDERR_HWNDSUBCLASSED, "Window subclassed"},
    {DDERR_HWNDALREADYSET, "Window already set"},
    {DDERR_NOPALETTEATTACHED, "No palette attached"},
    {DDERR_NOPALETTEHW, "No palette hardware"},
    {DDERR_BLTFASTCANTCLIP, "Fast blit cannot clip"},
    {DDERR_NOBLTHW, "No blit hardware"},
    {DDERR_NODDROPSHW, "No DirectDraw raster operation hardware"},
    {DDERR_OVERLAYNOTVISIBLE, "Overlay not visible"},
    {DDERR_NOOVERLAYDEST, "No overlay destination"},
    {DDERR_INVALIDPOSITION, "Invalid position"},
    {DDERR_NOTAOVERLAYSURFACE, "Not an overlay surface"},
    {DDERR_EXCLUSIVEMODEALREADYSET, "Exclusive mode already set"},
    {DDERR_NOTFLIPPABLE, "Surface not flippable"},
    {DDERR_CANTDUPLICATE, "Cannot duplicate"},
    {DDERR_NOTLOCKED, "Surface not locked"},
    {DDERR_CANTCREATEDC, "Cannot create device context"},
    {DDERR_NODC, "No device context"},
    {DDERR_WRONGMODE, "Wrong display mode"},
    {DDERR_IMPLICITLYCREATED, "Surface was implicitly created"},
    {DDERR_NOTPALETTIZED, "Surface is not palettised"},
    {DDERR_UNSUPPORTEDMODE, "Unsupported display mode"},
    {DDERR_NOMIPMAPHW, "No mipmap hardware"},
    {DDERR_INVALIDSURFACETYPE, "Invalid surface type"},
    {DDERR_DCALREADYCREATED, "Device context already created"},
    {DDERR_CANTPAGELOCK, "Cannot page lock"},
    {DDERR_CANTPAGEUNLOCK, "Cannot page unlock"},
    {DDERR_NOTPAGELOCKED, "Surface not page locked"},
    {DDERR_NOTINITIALIZED, "Not initialized"},
    {DIERR_OUTOFMEMORY, "Out of memory"},
    {DIERR_INVALIDPARAM, "Invalid parameter"},
    {DI_NOTATTACHED, "The device is not attached"},
    {DI_BUFFEROVERFLOW, "The device buffer overflowed"},
    {DI_PROPNOEFFECT, "The property change had no effect"},
    {DI_POLLEDDEVICE, "The device is a polled device"},
    {DIERR_OLDDIRECTINPUTVERSION, "The application needs a newer version of DirectInput"},
    {DIERR_BETADIRECTINPUTVERSION, "The application was written for an unsupported prerelease of DirectInput"},
    {DIERR_BADDRIVERVER, "The device driver is not compatible"},
    {DIERR_DEVICENOTREG, "The device is not registered"},
    {DIERR_OBJECTNOTFOUND, "The requested object does not exist"},
    {DIERR_INVALIDPARAM, "Invalid parameter"},
    {DIERR_NOINTERFACE, "The interface is not supported"},
    {DIERR_GENERIC, "An undetermined input error occurred"},
    {DIERR_UNSUPPORTED, "The input function is not supported"},
    {DIERR_NOTINITIALIZED, "The input object has not been initialized"},
    {DIERR_ALREADYINITIALIZED, "The input object is already initialized"},
    {DIERR_NOAGGREGATION, "The input object does not support aggregation"},
    {DIERR_OTHERAPPHASPRIO, "Another application has priority over the device"},
    {DIERR_INPUTLOST, "Access to the input device has been lost.  It must be re-acquired."},
    {DIERR_ACQUIRED, "The device is acquired and cannot be changed"},
    {DIERR_READONLY, "The property is read-only"},
    {DIERR_HANDLEEXISTS, "The device already has a handle"},
    {DSERR_ALLOCATED, "The sound resources are already in use"},
    {DSERR_CONTROLUNAVAIL, "The requested sound control is not available"},
    {DSERR_INVALIDPARAM, "An invalid parameter was passed to the sound function"},
    {DSERR_INVALIDCALL, "The sound function is not valid in the current state"},
    {DSERR_GENERIC, "An undetermined sound error occurred"},
    {DSERR_PRIOLEVELNEEDED, "The caller does not have the needed sound priority level"},
    {DSERR_OUTOFMEMORY, "Not enough memory for the sound operation"},
    {DSERR_BADFORMAT, "The specified WAVE format is not supported"},
    {DSERR_UNSUPPORTED, "The sound function is not supported"},
    {DSERR_NODRIVER, "No sound driver is available for use"},
    {DSERR_ALREADYINITIALIZED, "The sound object is already initialized"},
    {DSERR_NOAGGREGATION, "The sound object does not support aggregation"},
    {DSERR_BUFFERLOST, "The buffer memory has been lost, and must be Restored."},
    {DSERR_OTHERAPPHASPRIO, "Another application has a higher sound priority"},
    {DSERR_UNINITIALIZED, "The Initialize() member on the Direct Sound Object has not been called or called successfully before calls to other members."},
    {-1, ""},
};
// Ties the row count in the header to the table: 101 drawing, 23 input and 15 sound rows make 139,
// and the end row makes 140. Adding or removing a row without changing DX_RESULT_TEXT_ROWS stops
// the build here, which matters because the search in DXResultText is bounded by that constant and
// not by the end row.
static_assert(sizeof(DXResultTexts) / sizeof(DXResultTexts[0]) == DX_RESULT_TEXT_ROWS + 1);

// Unlike the table above, this one has no checked row count: the search stops at the row with code
// 0, so that row must stay last and no other row may have code 0. New rows can go anywhere before
// it. A code missing here may still have a text in DXResultTexts, as DDERR_NOTFOUND does.
const ResultText DDResultNames[] = {
    {DDERR_GENERIC, "GENERIC"},
    {DDERR_IMPLICITLYCREATED, "IMPLICITLY CREATED"},
    {DDERR_INCOMPATIBLEPRIMARY, "INCOMPATIBLE PRIMARY"},
    {DDERR_INVALIDCLIPLIST, "INVALID CLIP LIST"},
    {DDERR_INVALIDOBJECT, "INVALID OBJECT"},
    {DDERR_INVALIDPARAMS, "INVALID PARAMS"},
    {DDERR_INVALIDRECT, "INVALID RECT"},
    {DDERR_NOALPHAHW, "NO ALPHA HW"},
    {DDERR_NOBLTHW, "NO BLT HW"},
    {DDERR_NOCLIPLIST, "NO CLIP LIST"},
    {DDERR_NODDROPSHW, "NO DD ROPS HW"},
    {DDERR_NOMIRRORHW, "NO MIRROR HW"},
    {DDERR_NORASTEROPHW, "NO RASTE ROP HW"},
    {DDERR_NOROTATIONHW, "NO ROTATION HW"},
    {DDERR_NOSTRETCHHW, "NO STRETCH HW"},
    {DDERR_NOZBUFFERHW, "NO Z BUFFER"},
    {DDERR_NOEXCLUSIVEMODE, "NO EXCLUSIVE MODE"},
    {DDERR_NOPALETTEATTACHED, "NO PALETTE ATTACHED"},
    {DDERR_OUTOFMEMORY, "OUT OF MEMORY"},
    {DDERR_SURFACELOST, "SURFACE LOST"},
    {DDERR_SURFACEBUSY, "SURFACE BUSY"},
    {DDERR_UNSUPPORTED, "UNSUPPORTED"},
    {DDERR_WRONGMODE, "WRONG MODE"},
    {0, nullptr},
};

// Said for a code no row holds, so the box is never empty.
const char* UnknownResultText(char* buffer, size_t size, int32_t result)
{
    // The cast gives %X the unsigned value it expects, so -1 is written as 0xFFFFFFFF. The longest
    // text is 24 characters and a terminator, which fits the 48 bytes both callers pass; snprintf
    // would cut a longer one short.
    std::snprintf(buffer, size, "Unknown error 0x%08X", static_cast<unsigned>(result));
    return buffer;
}

}  // namespace

// Searches the rows in order and never returns null. Order matters for codes the libraries share:
// 0x80004005 is the generic failure in all three, so a sound call failing with it gets the drawing
// row's "Undefined error condition". Moving the groups would change such texts. Success has no row
// of its own, so 0 would come back as an unknown error; CheckDXResult tests for it beforehand.
const char* DXResultText(int32_t result)
{
    // Static because the pointer is returned to the caller. The next unknown code passed to this
    // function overwrites the text, so copy it if it has to last longer. GetDDErrorText has its
    // own buffer, and the two do not disturb each other.
    static char unknown[48];
    // The bound leaves out the end row, so its empty text is never returned: a result of -1 falls
    // through to "Unknown error 0xFFFFFFFF".
    for (const ResultText* row = DXResultTexts; row < DXResultTexts + DX_RESULT_TEXT_ROWS; ++row)
        if (row->code == result)
            return row->text;
    return UnknownResultText(unknown, sizeof unknown, result);
}

// Returns 1 for success and 0 for failure, the reverse of the 0-for-success result codes it takes,
// so the return value can be used directly as a condition. The window argument is ignored.
int CheckDXResult(int32_t result, int /*window*/, const char* caption)
{
    // Only exactly 0 passes. Positive codes that DirectInput counts as success with a remark, such
    // as DI_POLLEDDEVICE, also bring up the box and return 0.
    if (result == 0)
        return 1;
    // A null caption becomes an empty one, and the text needs no such check because DXResultText
    // always returns a string.
    HostMessageBox(caption ? caption : "", DXResultText(result));
    return 0;
}

// Shows nothing itself and leaves the use of the text to the caller. Null means success, so test
// the pointer before printing it; any other code gives a non-empty string.
const char* GetDDErrorText(int32_t result)
{
    static char unknown[48];
    // This must come before the search: 0 is also the code of the end row, so the loop would stop
    // there and report success as "Unknown error 0x00000000".
    if (result == 0)
        return nullptr;
    // The test on the code comes before the comparison, so the null text of the end row is never
    // returned.
    for (const ResultText* row = DDResultNames; row->code != 0; ++row)
        if (row->code == result)
            return row->text;
    return UnknownResultText(unknown, sizeof unknown, result);
}
