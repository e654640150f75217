// Shared objects opened at run time by file name, and their entries found by name.
#pragma once

struct HostLibrary;

// Opens the shared object at a Linux path (a bare file name is taken in the current
// folder, never searched for elsewhere). Null on failure, with HostLibraryError() set.
// The caller closes what it opened.
[[nodiscard]] HostLibrary* HostOpenLibrary(const char* path);

// The address of the entry with this exact name, or null (HostLibraryError() says why).
[[nodiscard]] void* HostFindLibraryEntry(HostLibrary* library, const char* name);

// Closes the library; its entries must not be called afterwards. Accepts null.
void HostCloseLibrary(HostLibrary* library);

// The reason of the last failure on this thread.
const char* HostLibraryError();
