// Which host backend runs: a real window and sound (sdl) or none (null, for tests and
// machines without a display). Chosen once at start from BIRDWOOD_HOST, else by display.
#pragma once

enum class HostBackend { SDL, NULL_HOST };

// The backend of this run; the first call decides and later calls repeat it.
HostBackend CurrentHostBackend();

// For tests: forces the backend for the rest of the process.
void SetHostBackendForTest(HostBackend backend);
