// The binding of the 3D display library: its folders.
#pragma once

// The library's data folder (ending in a backslash), kept for the library; once a driver
// is up the library's composite file is closed and the paths uploaded again.
void SetDataPath(const char* path);
// The data folder last set ("" before any).
const char* GetDataPath();
