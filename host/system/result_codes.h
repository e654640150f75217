// Result codes of the drawing, input and sound interfaces the game was written against,
// with their published numeric values. The host's surfaces answer with the drawing codes;
// the game's message texts look all of them up.
#pragma once

#include <cstdint>

using HostResult = int32_t;

namespace host_result_detail {
// Keeps the 32 bits and changes only the type, so a code from 0x80000000 up becomes negative and a
// sign test sees it as a failure: 0x80004005 turns into -2147467259. Being constexpr, it lets the
// codes built on it serve as case labels.
constexpr HostResult Make(uint32_t value)
{
    return static_cast<HostResult>(value);
}
// Puts a drawing code under the upper half 0x8876. The OR acts as an addition only while code
// stays below 0x10000; a larger one would change the upper half and with it the family. Draw(5)
// gives 0x88760005, which is -2005532667 as a HostResult.
constexpr HostResult Draw(uint32_t code)
{
    return Make(0x88760000u | code);
}
// Same scheme with the upper half 0x8878, so a number that drawing uses too still gives a
// different result: Sound(10) is 0x8878000A, Draw(10) is 0x8876000A.
constexpr HostResult Sound(uint32_t code)
{
    return Make(0x88780000u | code);
}
// Wraps a Win32 error number under the upper half 0x8007. Three shared results below have this
// shape although they are written out in full: 0x80070057 equals Win32(87), 0x8007000E equals
// Win32(14) and 0x80070005 equals Win32(5). A new Win32 code must be checked against those as
// well.
constexpr HostResult Win32(uint32_t code)
{
    return Make(0x80070000u | code);
}
}  // namespace host_result_detail

// Shared results.
inline constexpr HostResult DD_OK = 0;
// Positive, so a test for negative values takes it as success; a caller that cares has to compare
// with the value itself. Three input results below share it.
inline constexpr HostResult S_FALSE_RESULT = 1;
// The generic failure of drawing, input, sound and network sessions alike. The number alone
// therefore does not tell which interface failed.
inline constexpr HostResult E_FAIL_RESULT = host_result_detail::Make(0x80004005u);
// Also the bad-parameter result of all four interfaces, under the names INVALIDPARAMS or
// INVALIDPARAM.
inline constexpr HostResult E_INVALIDARG_RESULT = host_result_detail::Make(0x80070057u);
// Drawing, input and sound reuse this value for their own out-of-memory names; the network list
// has no such name.
inline constexpr HostResult E_OUTOFMEMORY_RESULT = host_result_detail::Make(0x8007000Eu);
// The four UNSUPPORTED names below are this value, so "not implemented" and "unsupported" cannot
// be told apart by number.
inline constexpr HostResult E_NOTIMPL_RESULT = host_result_detail::Make(0x80004001u);
inline constexpr HostResult E_NOINTERFACE_RESULT = host_result_detail::Make(0x80004002u);
// Three input names with different meanings map to this one value; see DIERR_OTHERAPPHASPRIO.
inline constexpr HostResult E_ACCESSDENIED_RESULT = host_result_detail::Make(0x80070005u);
// Shared by the input and sound NOAGGREGATION names.
inline constexpr HostResult CLASS_E_NOAGGREGATION_RESULT = host_result_detail::Make(0x80040110u);
inline constexpr HostResult REGDB_E_CLASSNOTREG_RESULT = host_result_detail::Make(0x80040154u);
// Used by drawing alone. Input and sound report the same condition with codes of their own,
// Win32(21) and Sound(170).
inline constexpr HostResult CO_E_NOTINITIALIZED_RESULT = host_result_detail::Make(0x800401F0u);

// Drawing (surfaces, palettes, the drawing device).
inline constexpr HostResult DDERR_ALREADYINITIALIZED = host_result_detail::Draw(5);
// The numbers passed to Draw rise down this list and none occurs twice, so these codes can stand
// together in one switch. The entries set to a shared result are the exception to the numbering,
// not gaps to be filled.
inline constexpr HostResult DDERR_CANNOTATTACHSURFACE = host_result_detail::Draw(10);
inline constexpr HostResult DDERR_CANNOTDETACHSURFACE = host_result_detail::Draw(20);
inline constexpr HostResult DDERR_CURRENTLYNOTAVAIL = host_result_detail::Draw(40);
inline constexpr HostResult DDERR_EXCEPTION = host_result_detail::Draw(55);
// An alias, not a Draw code: a test on the upper half 0x8876 misses it. The same holds for the
// other drawing names set to a shared result.
inline constexpr HostResult DDERR_GENERIC = E_FAIL_RESULT;
inline constexpr HostResult DDERR_HEIGHTALIGN = host_result_detail::Draw(90);
inline constexpr HostResult DDERR_INCOMPATIBLEPRIMARY = host_result_detail::Draw(95);
inline constexpr HostResult DDERR_INVALIDCAPS = host_result_detail::Draw(100);
inline constexpr HostResult DDERR_INVALIDCLIPLIST = host_result_detail::Draw(110);
inline constexpr HostResult DDERR_INVALIDMODE = host_result_detail::Draw(120);
inline constexpr HostResult DDERR_INVALIDOBJECT = host_result_detail::Draw(130);
// Equal to DIERR_INVALIDPARAM, DSERR_INVALIDPARAM and DPERR_INVALIDPARAMS. A single switch over
// the results of several interfaces can carry just one of these names, since equal case labels do
// not compile.
inline constexpr HostResult DDERR_INVALIDPARAMS = E_INVALIDARG_RESULT;
// 145 is 0x91, so the result is 0x88760091. The arguments here are decimal while the results are
// usually printed in hexadecimal; convert before searching for a code.
inline constexpr HostResult DDERR_INVALIDPIXELFORMAT = host_result_detail::Draw(145);
inline constexpr HostResult DDERR_INVALIDRECT = host_result_detail::Draw(150);
inline constexpr HostResult DDERR_LOCKEDSURFACES = host_result_detail::Draw(160);
inline constexpr HostResult DDERR_NO3D = host_result_detail::Draw(170);
inline constexpr HostResult DDERR_NOALPHAHW = host_result_detail::Draw(180);
inline constexpr HostResult DDERR_NOCLIPLIST = host_result_detail::Draw(205);
inline constexpr HostResult DDERR_NOCOLORCONVHW = host_result_detail::Draw(210);
inline constexpr HostResult DDERR_NOCOOPERATIVELEVELSET = host_result_detail::Draw(212);
inline constexpr HostResult DDERR_NOCOLORKEY = host_result_detail::Draw(215);
inline constexpr HostResult DDERR_NOCOLORKEYHW = host_result_detail::Draw(220);
inline constexpr HostResult DDERR_NODIRECTDRAWSUPPORT = host_result_detail::Draw(222);
inline constexpr HostResult DDERR_NOEXCLUSIVEMODE = host_result_detail::Draw(225);
inline constexpr HostResult DDERR_NOFLIPHW = host_result_detail::Draw(230);
inline constexpr HostResult DDERR_NOGDI = host_result_detail::Draw(240);
inline constexpr HostResult DDERR_NOMIRRORHW = host_result_detail::Draw(250);
// 255 still fits the lowest byte and gives 0x887600FF; the next entry, 260, gives 0x88760104.
// Comparing the low byte alone would therefore mix up codes; the whole value must be used.
inline constexpr HostResult DDERR_NOTFOUND = host_result_detail::Draw(255);
inline constexpr HostResult DDERR_NOOVERLAYHW = host_result_detail::Draw(260);
inline constexpr HostResult DDERR_NORASTEROPHW = host_result_detail::Draw(280);
inline constexpr HostResult DDERR_NOROTATIONHW = host_result_detail::Draw(290);
inline constexpr HostResult DDERR_NOSTRETCHHW = host_result_detail::Draw(310);
inline constexpr HostResult DDERR_NOT4BITCOLOR = host_result_detail::Draw(316);
inline constexpr HostResult DDERR_NOT4BITCOLORINDEX = host_result_detail::Draw(317);
inline constexpr HostResult DDERR_NOT8BITCOLOR = host_result_detail::Draw(320);
inline constexpr HostResult DDERR_NOTEXTUREHW = host_result_detail::Draw(330);
inline constexpr HostResult DDERR_NOVSYNCHW = host_result_detail::Draw(335);
inline constexpr HostResult DDERR_NOZBUFFERHW = host_result_detail::Draw(340);
inline constexpr HostResult DDERR_NOZOVERLAYHW = host_result_detail::Draw(350);
inline constexpr HostResult DDERR_OUTOFCAPS = host_result_detail::Draw(360);
// The value is 0x8007000E, outside the drawing family, unlike the video memory result after it,
// Draw(380), which is 0x8876017C.
inline constexpr HostResult DDERR_OUTOFMEMORY = E_OUTOFMEMORY_RESULT;
inline constexpr HostResult DDERR_OUTOFVIDEOMEMORY = host_result_detail::Draw(380);
inline constexpr HostResult DDERR_OVERLAYCANTCLIP = host_result_detail::Draw(382);
inline constexpr HostResult DDERR_OVERLAYCOLORKEYONLYONEACTIVE = host_result_detail::Draw(384);
inline constexpr HostResult DDERR_PALETTEBUSY = host_result_detail::Draw(387);
inline constexpr HostResult DDERR_COLORKEYNOTSET = host_result_detail::Draw(400);
inline constexpr HostResult DDERR_SURFACEALREADYATTACHED = host_result_detail::Draw(410);
inline constexpr HostResult DDERR_SURFACEALREADYDEPENDENT = host_result_detail::Draw(420);
inline constexpr HostResult DDERR_SURFACEBUSY = host_result_detail::Draw(430);
inline constexpr HostResult DDERR_CANTLOCKSURFACE = host_result_detail::Draw(435);
inline constexpr HostResult DDERR_SURFACEISOBSCURED = host_result_detail::Draw(440);
inline constexpr HostResult DDERR_SURFACELOST = host_result_detail::Draw(450);
inline constexpr HostResult DDERR_SURFACENOTATTACHED = host_result_detail::Draw(460);
inline constexpr HostResult DDERR_TOOBIGHEIGHT = host_result_detail::Draw(470);
inline constexpr HostResult DDERR_TOOBIGSIZE = host_result_detail::Draw(480);
inline constexpr HostResult DDERR_TOOBIGWIDTH = host_result_detail::Draw(490);
// Equal to E_NOTIMPL_RESULT, whereas the two more specific results that follow are real drawing
// codes, 0x887601FE and 0x88760208.
inline constexpr HostResult DDERR_UNSUPPORTED = E_NOTIMPL_RESULT;
inline constexpr HostResult DDERR_UNSUPPORTEDFORMAT = host_result_detail::Draw(510);
inline constexpr HostResult DDERR_UNSUPPORTEDMASK = host_result_detail::Draw(520);
inline constexpr HostResult DDERR_VERTICALBLANKINPROGRESS = host_result_detail::Draw(537);
inline constexpr HostResult DDERR_WASSTILLDRAWING = host_result_detail::Draw(540);
inline constexpr HostResult DDERR_XALIGN = host_result_detail::Draw(560);
// From 560 to 592 the numbers run without a gap, so a new code cannot be placed between these.
inline constexpr HostResult DDERR_INVALIDDIRECTDRAWGUID = host_result_detail::Draw(561);
inline constexpr HostResult DDERR_DIRECTDRAWALREADYCREATED = host_result_detail::Draw(562);
inline constexpr HostResult DDERR_NODIRECTDRAWHW = host_result_detail::Draw(563);
inline constexpr HostResult DDERR_PRIMARYSURFACEALREADYEXISTS = host_result_detail::Draw(564);
inline constexpr HostResult DDERR_NOEMULATION = host_result_detail::Draw(565);
inline constexpr HostResult DDERR_REGIONTOOSMALL = host_result_detail::Draw(566);
inline constexpr HostResult DDERR_CLIPPERISUSINGHWND = host_result_detail::Draw(567);
inline constexpr HostResult DDERR_NOCLIPPERATTACHED = host_result_detail::Draw(568);
inline constexpr HostResult DDERR_NOHWND = host_result_detail::Draw(569);
inline constexpr HostResult DDERR_HWNDSUBCLASSED = host_result_detail::Draw(570);
inline constexpr HostResult DDERR_HWNDALREADYSET = host_result_detail::Draw(571);
inline constexpr HostResult DDERR_NOPALETTEATTACHED = host_result_detail::Draw(572);
inline constexpr HostResult DDERR_NOPALETTEHW = host_result_detail::Draw(573);
inline constexpr HostResult DDERR_BLTFASTCANTCLIP = host_result_detail::Draw(574);
inline constexpr HostResult DDERR_NOBLTHW = host_result_detail::Draw(575);
inline constexpr HostResult DDERR_NODDROPSHW = host_result_detail::Draw(576);
inline constexpr HostResult DDERR_OVERLAYNOTVISIBLE = host_result_detail::Draw(577);
inline constexpr HostResult DDERR_NOOVERLAYDEST = host_result_detail::Draw(578);
inline constexpr HostResult DDERR_INVALIDPOSITION = host_result_detail::Draw(579);
inline constexpr HostResult DDERR_NOTAOVERLAYSURFACE = host_result_detail::Draw(580);
inline constexpr HostResult DDERR_EXCLUSIVEMODEALREADYSET = host_result_detail::Draw(581);
inline constexpr HostResult DDERR_NOTFLIPPABLE = host_result_detail::Draw(582);
inline constexpr HostResult DDERR_CANTDUPLICATE = host_result_detail::Draw(583);
inline constexpr HostResult DDERR_NOTLOCKED = host_result_detail::Draw(584);
inline constexpr HostResult DDERR_CANTCREATEDC = host_result_detail::Draw(585);
inline constexpr HostResult DDERR_NODC = host_result_detail::Draw(586);
inline constexpr HostResult DDERR_WRONGMODE = host_result_detail::Draw(587);
inline constexpr HostResult DDERR_IMPLICITLYCREATED = host_result_detail::Draw(588);
inline constexpr HostResult DDERR_NOTPALETTIZED = host_result_detail::Draw(589);
inline constexpr HostResult DDERR_UNSUPPORTEDMODE = host_result_detail::Draw(590);
inline constexpr HostResult DDERR_NOMIPMAPHW = host_result_detail::Draw(591);
inline constexpr HostResult DDERR_INVALIDSURFACETYPE = host_result_detail::Draw(592);
inline constexpr HostResult DDERR_DCALREADYCREATED = host_result_detail::Draw(620);
inline constexpr HostResult DDERR_CANTPAGELOCK = host_result_detail::Draw(640);
inline constexpr HostResult DDERR_CANTPAGEUNLOCK = host_result_detail::Draw(660);
// The highest drawing number here, 680, gives 0x887602A8, far below the 0x10000 at which the OR in
// Draw would touch the family bits.
inline constexpr HostResult DDERR_NOTPAGELOCKED = host_result_detail::Draw(680);
// Its value is 0x800401F0, not a drawing code, and it differs from DIERR_NOTINITIALIZED and
// DSERR_UNINITIALIZED. Code that handles an uninitialised interface has to compare with the name
// of that interface.
inline constexpr HostResult DDERR_NOTINITIALIZED = CO_E_NOTINITIALIZED_RESULT;

// Input.
inline constexpr HostResult DI_NOTATTACHED = S_FALSE_RESULT;
// The same value as DI_NOTATTACHED and DI_PROPNOEFFECT, so only the call that returned 1 tells
// which is meant. Being positive, it also passes a test that looks for negative results alone.
inline constexpr HostResult DI_BUFFEROVERFLOW = S_FALSE_RESULT;
inline constexpr HostResult DI_PROPNOEFFECT = S_FALSE_RESULT;
// The second non-zero input result that is not negative; it must not be handled as an error by a
// comparison with zero.
inline constexpr HostResult DI_POLLEDDEVICE = 2;
inline constexpr HostResult DIERR_OUTOFMEMORY = E_OUTOFMEMORY_RESULT;
inline constexpr HostResult DIERR_INVALIDPARAM = E_INVALIDARG_RESULT;
// 1150 is 0x47E, so the result is 0x8007047E.
inline constexpr HostResult DIERR_OLDDIRECTINPUTVERSION = host_result_detail::Win32(1150);
inline constexpr HostResult DIERR_BETADIRECTINPUTVERSION = host_result_detail::Win32(1153);
inline constexpr HostResult DIERR_BADDRIVERVER = host_result_detail::Win32(119);
// 0x80040154, an alias outside the Win32 family that its neighbours belong to.
inline constexpr HostResult DIERR_DEVICENOTREG = REGDB_E_CLASSNOTREG_RESULT;
// Win32(2) is 0x80070002.
inline constexpr HostResult DIERR_OBJECTNOTFOUND = host_result_detail::Win32(2);
inline constexpr HostResult DIERR_NOINTERFACE = E_NOINTERFACE_RESULT;
inline constexpr HostResult DIERR_GENERIC = E_FAIL_RESULT;
inline constexpr HostResult DIERR_UNSUPPORTED = E_NOTIMPL_RESULT;
// 0x80070015. The drawing result of similar name is 0x800401F0, so the two are not
// interchangeable.
inline constexpr HostResult DIERR_NOTINITIALIZED = host_result_detail::Win32(21);
// Win32(1247) is 0x800704DF; drawing and sound have separate values for this condition, Draw(5)
// and Sound(130).
inline constexpr HostResult DIERR_ALREADYINITIALIZED = host_result_detail::Win32(1247);
inline constexpr HostResult DIERR_NOAGGREGATION = CLASS_E_NOAGGREGATION_RESULT;
// The same number as DIERR_READONLY and DIERR_HANDLEEXISTS. A lookup by value can give one text
// for the three, and the call that failed has to settle the meaning.
inline constexpr HostResult DIERR_OTHERAPPHASPRIO = E_ACCESSDENIED_RESULT;
inline constexpr HostResult DIERR_INPUTLOST = host_result_detail::Win32(30);
// Win32(170) is 0x800700AA. Sound(170) and Net(0xAA) carry the same low half but stay distinct
// through their upper halves.
inline constexpr HostResult DIERR_ACQUIRED = host_result_detail::Win32(170);
inline constexpr HostResult DIERR_READONLY = E_ACCESSDENIED_RESULT;
inline constexpr HostResult DIERR_HANDLEEXISTS = E_ACCESSDENIED_RESULT;

// Sound.
inline constexpr HostResult DSERR_ALLOCATED = host_result_detail::Sound(10);
// Sound(30) is 0x8878001E.
inline constexpr HostResult DSERR_CONTROLUNAVAIL = host_result_detail::Sound(30);
inline constexpr HostResult DSERR_INVALIDPARAM = E_INVALIDARG_RESULT;
inline constexpr HostResult DSERR_INVALIDCALL = host_result_detail::Sound(50);
inline constexpr HostResult DSERR_GENERIC = E_FAIL_RESULT;
inline constexpr HostResult DSERR_PRIOLEVELNEEDED = host_result_detail::Sound(70);
inline constexpr HostResult DSERR_OUTOFMEMORY = E_OUTOFMEMORY_RESULT;
inline constexpr HostResult DSERR_BADFORMAT = host_result_detail::Sound(100);
inline constexpr HostResult DSERR_UNSUPPORTED = E_NOTIMPL_RESULT;
inline constexpr HostResult DSERR_NODRIVER = host_result_detail::Sound(120);
inline constexpr HostResult DSERR_ALREADYINITIALIZED = host_result_detail::Sound(130);
inline constexpr HostResult DSERR_NOAGGREGATION = CLASS_E_NOAGGREGATION_RESULT;
inline constexpr HostResult DSERR_BUFFERLOST = host_result_detail::Sound(150);
// A sound code of its own, 0x887800A0, unlike DIERR_OTHERAPPHASPRIO, which is the shared
// access-denied value.
inline constexpr HostResult DSERR_OTHERAPPHASPRIO = host_result_detail::Sound(160);
inline constexpr HostResult DSERR_UNINITIALIZED = host_result_detail::Sound(170);

// Network sessions.
namespace host_result_detail {
// Fourth family, with the upper half 0x8877 between drawing and sound. The namespace is reopened
// for it, so the helper is usable only from here on.
constexpr HostResult Net(uint32_t code)
{
    return Make(0x88770000u | code);
}
}  // namespace host_result_detail
// Zero, like DD_OK; success does not show which interface answered.
inline constexpr HostResult DP_OK = 0;
// The arguments in this group are hexadecimal, unlike those above: 0x1E is 30, and the result is
// 0x8877001E.
inline constexpr HostResult DPERR_BUFFERTOOSMALL = host_result_detail::Net(0x1E);
inline constexpr HostResult DPERR_CANTADDPLAYER = host_result_detail::Net(0x28);
inline constexpr HostResult DPERR_CANTCREATEPLAYER = host_result_detail::Net(0x3C);
inline constexpr HostResult DPERR_EXCEPTION = host_result_detail::Net(0x5A);
inline constexpr HostResult DPERR_GENERIC = E_FAIL_RESULT;
// 0x82 is 130, the number that Draw and Sound also take above. The results are 0x88770082,
// 0x88760082 and 0x88780082, kept apart by the family alone.
inline constexpr HostResult DPERR_INVALIDOBJECT = host_result_detail::Net(0x82);
inline constexpr HostResult DPERR_INVALIDPARAMS = E_INVALIDARG_RESULT;
inline constexpr HostResult DPERR_INVALIDPLAYER = host_result_detail::Net(0x96);
inline constexpr HostResult DPERR_NOCONNECTION = host_result_detail::Net(0xAA);
inline constexpr HostResult DPERR_NOMESSAGES = host_result_detail::Net(0xBE);
inline constexpr HostResult DPERR_NOSESSIONS = host_result_detail::Net(0xDC);
inline constexpr HostResult DPERR_UNAVAILABLE = host_result_detail::Net(0xFA);
// The shared 0x80004001, so it does not carry the network upper half.
inline constexpr HostResult DPERR_UNSUPPORTED = E_NOTIMPL_RESULT;
