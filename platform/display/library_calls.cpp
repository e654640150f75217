#include "platform/display/library_calls.h"

#include "platform/display/display_library.h"
#include "platform/display/library_entries.h"

// Activation can come before a driver is up or after it went down: then there is no
// library to tell.
void CallActivate3D()
{
    if (DisplayLibraryReady())
        LibraryEntries.Activate3D_();
}

void CallDeactivate3D()
{
    if (DisplayLibraryReady())
        LibraryEntries.Deactivate3D_();
}

void CallDisableSoftwareCursor()
{
    if (DisplayLibraryReady())
        LibraryEntries.DisableSoftwareCursor_();
}
