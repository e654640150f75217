// The registry set-up tool: run by hand in the folder the game is installed in, it records
// that folder under the install key, from where the game reads its data roots.
#pragma once

// The install key's path under RegistryRoot::LOCAL_MACHINE.
extern const char INSTALL_KEY_PATH[];

// Runs the tool: banner, program-file check, the install key's nine values, closing line.
// Returns 0 when every value was written, 1 otherwise (the reason has been printed).
int SetupMain();
