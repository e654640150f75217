// Sprite sets and the small owner of heap blocks the save-file operations take.
#pragma once

// Two heap pointers; the first is freed with MemFree when the holder goes.
struct OwnedPointer {
    void* first = nullptr;
    void* second = nullptr;
    OwnedPointer() = default;
    ~OwnedPointer();
    OwnedPointer(const OwnedPointer&) = delete;
    OwnedPointer& operator=(const OwnedPointer&) = delete;
};
