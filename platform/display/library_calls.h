// The 3D library's entries that the window procedure calls on activation changes.
#pragma once

// Activate3D_, Deactivate3D_ and DisableSoftwareCursor_ of the bound library.
void CallActivate3D();
void CallDeactivate3D();
void CallDisableSoftwareCursor();
