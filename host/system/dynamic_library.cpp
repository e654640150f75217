/*
 * Wraps dlopen, dlsym and dlclose behind a handle that also keeps the path for error texts. A
 * failed open or lookup leaves its reason in a per-thread string. A success does not clear that
 * string, so it is worth reading only right after a null result.
 */
#include "host/system/dynamic_library.h"

#include <dlfcn.h>
#include <string>

struct HostLibrary {
    void* handle = nullptr;
    std::string path;
};

namespace {
thread_local std::string g_error;
}

HostLibrary* HostOpenLibrary(const char* path)
{
    if (!path || !*path) {
        g_error = "no library file name given";
        return nullptr;
    }
    std::string file = path;
    // dlopen searches the system's library folders for a bare name; the game means its own folder.
    if (file.find('/') == std::string::npos)
        file = "./" + file;
    dlerror();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        g_error = "cannot open the library " + file + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    return new HostLibrary{handle, file};
}

void* HostFindLibraryEntry(HostLibrary* library, const char* name)
{
    if (!library || !name) {
        g_error = "no library or entry name given";
        return nullptr;
    }
    // A stale error would look like a failed lookup, so it is cleared first. An entry whose
    // address is null counts as missing even when dlerror reports nothing.
    dlerror();
    void* entry = dlsym(library->handle, name);
    const char* reason = dlerror();
    if (reason || !entry) {
        g_error = "the library " + library->path + " has no entry " + name;
        return nullptr;
    }
    return entry;
}

void HostCloseLibrary(HostLibrary* library)
{
    if (!library)
        return;
    dlclose(library->handle);
    delete library;
}

const char* HostLibraryError()
{
    return g_error.c_str();
}
