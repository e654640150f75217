/*
 * Defines the one shared entry table and the reset that nulls it.
 */
#include "platform/display/library_entries.h"

LibraryEntryTable LibraryEntries;

void ResetLibraryEntries()
{
    LibraryEntries = {};
}
