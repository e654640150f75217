#include "platform/display/library_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// A slot typed apart from the library's definition makes every call through it
// undefined; the table must hold each entry exactly as the library declares it.
TEST(LibraryEntries, EverySlotHasTheTypeTheLibraryDefinesItWith)
{
    std::vector<std::string> differing;
    int count = 0;
#define CHECK_ENTRY_TYPE(name)                                                      \
    ++count;                                                                        \
    if (!std::is_same_v<decltype(LibraryEntries.name), decltype(&::name)>)          \
        differing.push_back(#name);
    LIBRARY_ENTRY_NAMES(CHECK_ENTRY_TYPE)
#undef CHECK_ENTRY_TYPE
    EXPECT_EQ(count, 114);
    EXPECT_TRUE(differing.empty()) << differing.front();
}

TEST(LibraryEntries, ResetEmptiesEverySlot)
{
    LibraryEntries.SetGlassColour_ = SetGlassColour_;
    LibraryEntries.NoFogging_ = NoFogging_;
    ResetLibraryEntries();
#define CHECK_ENTRY_EMPTY(name) EXPECT_EQ(LibraryEntries.name, nullptr) << #name;
    LIBRARY_ENTRY_NAMES(CHECK_ENTRY_EMPTY)
#undef CHECK_ENTRY_EMPTY
}

}  // namespace
