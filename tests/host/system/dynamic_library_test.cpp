/*
 * Checks how the host loads shared libraries, using a tiny library whose path the build supplies.
 * A test opens a library, looks up entries by exact name, calls them through casts and closes it.
 * A failure comes back as null, with a message that names the entry or file at fault. A name
 * without a folder is looked up in the current folder alone.
 */
#include "host/system/dynamic_library.h"

#include "tests/host/window/window_test_support.h"

#include <unistd.h>

#ifndef HOST_TEST_LIBRARY
#error "tests/CMakeLists.txt gives the path of the tiny test library"
#endif

TEST(HostLibrary, OpensFindsAndCallsEntries)
{
    HostLibrary* library = HostOpenLibrary(HOST_TEST_LIBRARY);
    ASSERT_NE(library, nullptr) << HostLibraryError();
    // The lookup carries no type, so the cast must match the entry's real signature; neither the
    // compiler nor the loader checks it.
    auto answer = reinterpret_cast<int (*)()>(HostFindLibraryEntry(library, "TinyAnswer_"));
    auto twice = reinterpret_cast<int (*)(int)>(HostFindLibraryEntry(library, "TinyTwice_"));
    ASSERT_NE(answer, nullptr) << HostLibraryError();
    ASSERT_NE(twice, nullptr) << HostLibraryError();
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(twice(21), 42);
    // Closed only after the last call, since both pointers lead into the library's code.
    HostCloseLibrary(library);
}

TEST(HostLibrary, MissingEntryAndMissingFileAreNamed)
{
    HostLibrary* library = HostOpenLibrary(HOST_TEST_LIBRARY);
    ASSERT_NE(library, nullptr) << HostLibraryError();
    EXPECT_EQ(HostFindLibraryEntry(library, "NoSuchEntry_"), nullptr);
    EXPECT_NE(std::string(HostLibraryError()).find("NoSuchEntry_"), std::string::npos) << HostLibraryError();
    EXPECT_EQ(HostFindLibraryEntry(library, "tinyanswer_"), nullptr);  // names are exact
    // A null library is an ordinary failed lookup, so a caller may pass on the result of a failed
    // open; closing null below is accepted too.
    EXPECT_EQ(HostFindLibraryEntry(nullptr, "TinyAnswer_"), nullptr);
    HostCloseLibrary(library);
    HostCloseLibrary(nullptr);

    TempFolder folder;
    const std::string missing = folder.File("SCENEDD.DLL");
    EXPECT_EQ(HostOpenLibrary(missing.c_str()), nullptr);
    EXPECT_NE(std::string(HostLibraryError()).find(missing), std::string::npos) << HostLibraryError();
    EXPECT_EQ(HostOpenLibrary(""), nullptr);
    EXPECT_EQ(HostOpenLibrary(nullptr), nullptr);

    // This file exists, so the refusal comes from its content and not from a missing path.
    const std::string notLibrary = folder.Write("NOTALIB.DLL", "text, not a shared object");
    EXPECT_EQ(HostOpenLibrary(notLibrary.c_str()), nullptr);
    EXPECT_NE(std::string(HostLibraryError()).find("NOTALIB.DLL"), std::string::npos);
}

TEST(HostLibrary, BareNameIsTakenFromTheCurrentFolderOnly)
{
    TempFolder folder;
    std::filesystem::copy_file(HOST_TEST_LIBRARY, folder.File("SCENEDD.DLL"));
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());

    HostLibrary* library = HostOpenLibrary("SCENEDD.DLL");
    // An EXPECT and not an ASSERT: the test must go on to the end, where the current folder is put
    // back.
    EXPECT_NE(library, nullptr) << HostLibraryError();
    HostCloseLibrary(library);
    // A system library is not searched for.
    EXPECT_EQ(HostOpenLibrary("libc.so.6"), nullptr);

    // The current folder belongs to the whole process, and this one is temporary, so later tests
    // must not be left in it.
    std::filesystem::current_path(before);
}
