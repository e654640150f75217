#include "platform/library_entries.h"

LibraryEntryTable LibraryEntries;

void ResetLibraryEntries()
{
    LibraryEntries = {};
}
