// The registry store: keys under a root, each key holding named values with a type and an
// exact data length. Everything lives in one text file (RegistryFilePath), shared between
// the game, which keeps its install key open for the whole run, and `setup`, which writes
// it meanwhile. So nothing is cached: every query reads the current file, and every write
// re-reads it, changes only its own value and replaces the file atomically (temporary file
// in the same folder, fsync, rename) under an flock on "<file>.lock". A damaged file is
// reported as RegistryResult::DAMAGED and left exactly as it is.
// Key paths ("SOFTWARE\Maker\Product") and value names are compared without regard to case;
// the spelling first written is the one kept.
#pragma once

#include <cstdint>
#include <string>

enum class RegistryRoot { LOCAL_MACHINE, CURRENT_USER };

// Value types; a string's data normally ends in its terminating zero, which its length counts.
enum class RegistryType : uint32_t {
    STRING = 1,
    EXPANDABLE_STRING = 2,
    BINARY = 3,
    NUMBER32 = 4,  // exactly 4 bytes, little-endian
};

enum class RegistryResult {
    OK,
    NOT_FOUND,         // no such key or value
    BUFFER_TOO_SMALL,  // the caller's buffer is smaller than the data; the needed size is reported
    DAMAGED,           // the registry file cannot be read as a registry; it is left untouched
    IO_ERROR,          // the file or its folder cannot be read or written
    INVALID_ARGUMENT,  // null name, key not open, empty key path, bad size for the type
};

// An open key: which key it names. It holds no file and no copy of the values.
struct RegistryKey {
    RegistryRoot root = RegistryRoot::LOCAL_MACHINE;
    std::string path;  // without leading or trailing backslashes
    bool open = false;
};

// The registry file: $BIRDWOOD_REGISTRY, else $XDG_CONFIG_HOME/birdwood/registry, else
// ~/.config/birdwood/registry. Read anew at every call.
std::string RegistryFilePath();

// Opens the key, creating it (and the file and its folder) when it does not exist yet.
[[nodiscard]] RegistryResult RegistryCreateKey(RegistryRoot root, const char* path, RegistryKey* key);

// Opens an existing key; NOT_FOUND when the key (or the whole file) does not exist.
[[nodiscard]] RegistryResult RegistryOpenKey(RegistryRoot root, const char* path, RegistryKey* key);

// Reads a value. type may be null. On entry *size is the capacity of data (ignored when data
// is null); on return it is the value's data length. With data null the call only reports
// type and length; with a buffer too small it returns BUFFER_TOO_SMALL, reports the length
// and leaves data untouched.
[[nodiscard]] RegistryResult RegistryQueryValue(const RegistryKey& key, const char* name, RegistryType* type,
                                                void* data, uint32_t* size);

// Sets one value of the key to exactly size bytes of data (data may be null for size 0),
// keeping every other value of every key. Recreates the key when another writer removed it.
[[nodiscard]] RegistryResult RegistrySetValue(const RegistryKey& key, const char* name, RegistryType type,
                                              const void* data, uint32_t size);

// Closes the key; closing a key that is not open does nothing.
void RegistryCloseKey(RegistryKey* key);

// A short English description of a result, for messages.
const char* RegistryResultText(RegistryResult result);

// For tests: the next writes stop after the temporary file is complete and before it
// replaces the registry file, returning IO_ERROR, as a crash at that moment would.
void SetRegistryStopBeforeRenameForTest(int stop);
void ResetRegistrySeamsForTest();
