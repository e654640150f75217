#include "platform/library_calls.h"

// Standing in until the library is bound: Activate3D_ has no library to tell.
void CallActivate3D()
{
}

// Standing in: Deactivate3D_ has no library to tell.
void CallDeactivate3D()
{
}

// Standing in: DisableSoftwareCursor_ has no library cursor to switch off.
void CallDisableSoftwareCursor()
{
}
