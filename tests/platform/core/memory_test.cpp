/*
 * Checks the block allocator, the whole-file loader and the free memory figure. The loader tests
 * write real files into a temporary folder that removes itself, while the free memory test sets
 * the machine's figure by hand and then goes back to the real one.
 */
#include "platform/core/memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace fs = std::filesystem;

namespace {

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/birdwood-memory-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder()
    {
        std::error_code ec;
        // With an error code passed in, a failed removal is not thrown out of the destructor.
        fs::remove_all(path_, ec);
    }
    std::string File(const char* name, const std::string& contents) const
    {
        const std::string path = path_ + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the contents are
        // written before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(Memory, BlocksComeFromThePlainHeap)
{
    EXPECT_EQ(InitMemory(), 0);
    EXPECT_EQ(MemNew(0), nullptr);
    EXPECT_EQ(MemAlloc(0), nullptr);
    MemFree(nullptr);
    void* block = MemNew(100);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 100);
    MemFree(block);
    CloseMemory();
}

TEST(Memory, LoadFileReadsTheWholeFileAndItsSize)
{
    TempFolder folder;
    // The length is given because the text holds a zero byte; without it the string would stop
    // after \"abc\".
    std::string contents("abc\0def\n", 8);
    const std::string path = folder.File("data.bin", contents);
    uint32_t bytes = 99;
    void* block = LoadFile(path.c_str(), &bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(bytes, 8u);
    EXPECT_EQ(std::memcmp(block, contents.data(), 8), 0);
    FreeFileData(block);

    block = LoadFile(path.c_str());
    EXPECT_NE(block, nullptr);
    FreeFileData(block);
}

TEST(Memory, LoadFileRefusesWhatItCannotReadWhole)
{
    TempFolder folder;
    struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", folder.Path() + "/missing.bin"},
        {"empty", folder.File("empty.bin", "")},
        {"a folder", folder.Path()},
    };
    for (const auto& c : cases) {
        // Starting at 99 shows that a failed load sets the size to 0 itself.
        uint32_t bytes = 99;
        EXPECT_EQ(LoadFile(c.path.c_str(), &bytes), nullptr) << c.what;
        EXPECT_EQ(bytes, 0u) << c.what;
    }
}

TEST(Memory, FreeMemoryIsHeldAtTheLargestU32)
{
    // Anything above 32 bits is held at the top value. Plain truncation would turn both
    // 0x100000000 and 64 GiB into 0, as their low 32 bits are all zero.
    struct {
        uint64_t machine;
        uint32_t reported;
    } cases[] = {
        {0, 0},
        {16777216, 16777216},
        {16777215, 16777215},
        {0xFFFFFFFFull, 0xFFFFFFFFu},
        {0x100000000ull, 0xFFFFFFFFu},
        {64ull << 30, 0xFFFFFFFFu},
    };
    for (auto c : cases) {
        SetFreeMemoryForTest(c.machine);
        EXPECT_EQ(GetFreeMemory(), c.reported) << c.machine;
    }
    ResetFreeMemoryForTest();
    // A real machine running these tests has more than a megabyte to spare.
    EXPECT_GT(GetFreeMemory(), 1u << 20);
}

}  // namespace
