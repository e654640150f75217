// The host's services as the 3D display library receives them in the LibraryBlock: the
// library links neither the game nor SDL, so every surface, window, file and clock call
// it makes comes through this table.
#pragma once

#include "scene/core/library_interface.h"

// The one table, filled from host/ at first use.
const SceneHostServices& LibraryHostServices();
