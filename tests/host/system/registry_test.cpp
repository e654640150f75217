/*
 * Runs the registry store against a real file in a temporary folder. The fixture points
 * BIRDWOOD_REGISTRY at that file before a test and restores the variable after it, so store and
 * test share one path. The tests change values through keys and read the file as text, or write
 * the text themselves and ask through keys. A key carries a root, a path and an open flag while
 * the values live in the file, so two keys on one path see each other's writes. A write goes to a
 * temporary file first and is then renamed over the old one.
 */
#include "host/system/registry.h"
#include "tests/fixtures/file_stamps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char KEY_PATH[] = "SOFTWARE\\Tarnbeck Studios\\Quarvel Golf 2\\F1.5";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives a test its own folder and registry path. The registry file itself is not made here, so a
// test starts with no file and can check what a first open or a first write does.
class RegistryStore : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/registry_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        file_ = folder_ / "registry";
        if (const char* old = std::getenv("BIRDWOOD_REGISTRY"))
            oldRegistry_ = old;
        setenv("BIRDWOOD_REGISTRY", file_.c_str(), 1);
    }
    void TearDown() override
    {
        // The seams are reset before anything else, so a test that returned early on a failed
        // ASSERT cannot leave the next one with writes that stop before the rename.
        ResetRegistrySeamsForTest();
        // An empty oldRegistry_ stands for a variable that was not set, and the variable is then
        // removed instead of being set to nothing.
        if (oldRegistry_.empty())
            unsetenv("BIRDWOOD_REGISTRY");
        else
            setenv("BIRDWOOD_REGISTRY", oldRegistry_.c_str(), 1);
        fs::remove_all(folder_);
    }

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    // Creating a key that exists opens it and keeps its values, so tests call this again to get a
    // second handle.
    RegistryKey CreateKey(const char* path = KEY_PATH)
    {
        RegistryKey key;
        EXPECT_EQ(RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, path, &key), RegistryResult::OK);
        return key;
    }

    // The length passed includes the closing zero, so "HD" is stored as 3 bytes. A failed ASSERT
    // here leaves just this helper and the calling test goes on.
    void SetString(const RegistryKey& key, const char* name, const std::string& text)
    {
        ASSERT_EQ(RegistrySetValue(key, name, RegistryType::STRING, text.c_str(), uint32_t(text.size() + 1)),
                  RegistryResult::OK);
    }

    // The value's bytes, or "<missing>".
    std::string Query(const RegistryKey& key, const char* name, RegistryType* type = nullptr)
    {
        // Asks twice, as a caller with no idea of the length would: a null buffer yields the size,
        // then a buffer of that size takes the bytes.
        uint32_t size = 0;
        if (RegistryQueryValue(key, name, type, nullptr, &size) != RegistryResult::OK)
            return "<missing>";
        // The filler byte makes data that the second call failed to write differ from what a test
        // expects.
        std::string data(size, '\x55');
        EXPECT_EQ(RegistryQueryValue(key, name, type, data.data(), &size), RegistryResult::OK);
        EXPECT_EQ(size, data.size());
        return data;
    }

    fs::path folder_;
    fs::path file_;
    std::string oldRegistry_;
};

// The lengths are given by hand because the data may hold zeros anywhere: "Awkward" has one in the
// middle and two at its end, 14 bytes in all. Strings are stored as counted bytes, so one without
// a closing zero, or with no bytes, must come back just as short.
TEST_F(RegistryStore, EveryKindRoundTripsWithTypeAndLength)
{
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += static_cast<char>(i);
    struct {
        const char* name;
        RegistryType type;
        std::string data;
    } cases[] = {
        {"CDPath", RegistryType::STRING, std::string("/home/ann/golf\\\0", 16)},
        {"NoZero", RegistryType::STRING, "abc"},
        {"Empty", RegistryType::STRING, std::string("\0", 1)},
        {"Nothing", RegistryType::STRING, ""},
        {"Awkward", RegistryType::STRING, std::string("a\"b\\c\nd\0e\x7f\xc3\xa9\0\0", 14)},
        {"Expand", RegistryType::EXPANDABLE_STRING, std::string("%HOME%\\golf\0", 12)},
        {"DDOptions: Software", RegistryType::BINARY, allBytes},
        {"DDHWAccn", RegistryType::BINARY, std::string("\x01", 1)},
        {"NoBytes", RegistryType::BINARY, ""},
        {"Count", RegistryType::NUMBER32, std::string("\xef\xbe\xad\xde", 4)},
    };
    RegistryKey key = CreateKey();
    for (const auto& c : cases)
        ASSERT_EQ(RegistrySetValue(key, c.name, c.type, c.data.data(), uint32_t(c.data.size())), RegistryResult::OK)
            << c.name;
    // Closing comes before the reopen so that nothing held by this handle can supply the answers.
    RegistryCloseKey(&key);

    // A fresh open reads everything back from the file alone.
    RegistryKey reopened;
    ASSERT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, KEY_PATH, &reopened), RegistryResult::OK);
    for (const auto& c : cases) {
        RegistryType type = RegistryType::BINARY;
        EXPECT_EQ(Query(reopened, c.name, &type), c.data) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
}

TEST_F(RegistryStore, FileIsTheDocumentedText)
{
    RegistryKey key = CreateKey();
    SetString(key, "CDPath", "/golf\\");
    ASSERT_EQ(RegistrySetValue(key, "Short", RegistryType::STRING, "HD", 2), RegistryResult::OK);
    ASSERT_EQ(RegistrySetValue(key, "DDHWAccn", RegistryType::BINARY, "\x01\xff", 2), RegistryResult::OK);
    ASSERT_EQ(RegistrySetValue(key, "Count", RegistryType::NUMBER32, "\x2a\0\0\0", 4), RegistryResult::OK);
    EXPECT_EQ(ReadFile(file_), "birdwood registry 1\n"
                               "[LOCAL_MACHINE\\SOFTWARE\\Tarnbeck Studios\\Quarvel Golf 2\\F1.5]\n"
                               "\"CDPath\" string 7 \"/golf\\\\\"\n"
                               "\"Short\" string 2 \"HD\"\n"
                               "\"DDHWAccn\" binary 2 01ff\n"
                               "\"Count\" number 4 42\n");

    // A file written by hand, with comments and blank lines, reads the same way.
    WriteFile(file_, "birdwood registry 1\n# set by hand\n\n[CURRENT_USER\\Hand]\n\"Path\" expand 4 \"a\\x5cb\"\n");
    RegistryKey hand;
    ASSERT_EQ(RegistryOpenKey(RegistryRoot::CURRENT_USER, "hand", &hand), RegistryResult::OK);
    RegistryType type = RegistryType::BINARY;
    // The escape \x5c is a backslash, so the text is three characters and the count of 4 adds the
    // closing zero. Key and value are asked for in lower case although the file spells them with
    // capitals.
    EXPECT_EQ(Query(hand, "path", &type), std::string("a\\b\0", 4));
    EXPECT_EQ(type, RegistryType::EXPANDABLE_STRING);
}

TEST_F(RegistryStore, SizeQueryThenBuffer)
{
    RegistryKey key = CreateKey();
    SetString(key, "HDPath", "/games/golf\\");
    RegistryType type = RegistryType::BINARY;
    uint32_t size = 0;
    ASSERT_EQ(RegistryQueryValue(key, "HDPath", &type, nullptr, &size), RegistryResult::OK);
    // "/games/golf\" is 12 characters, and the closing zero makes 13.
    EXPECT_EQ(size, 13u);
    EXPECT_EQ(type, RegistryType::STRING);

    // A buffer that is too small must stay untouched: the x's show that no partial copy was made,
    // while size still reports the 13 bytes needed.
    char small[8];
    std::memset(small, 'x', sizeof small);
    size = sizeof small;
    EXPECT_EQ(RegistryQueryValue(key, "HDPath", nullptr, small, &size), RegistryResult::BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 13u);
    EXPECT_EQ(std::string(small, 8), "xxxxxxxx");

    char exact[13];
    // size goes in as the capacity and comes out as the length, so it is set again before the
    // call.
    size = sizeof exact;
    ASSERT_EQ(RegistryQueryValue(key, "HDPath", nullptr, exact, &size), RegistryResult::OK);
    EXPECT_STREQ(exact, "/games/golf\\");
}

TEST_F(RegistryStore, NamesIgnoreCase)
{
    RegistryKey key = CreateKey();
    SetString(key, "PathGolfdata", "HD");
    EXPECT_EQ(Query(key, "PathGolfData"), std::string("HD\0", 3));

    // The key itself, opened by another spelling, is the same key.
    RegistryKey other;
    // The closing backslash adds no further part to the path, so this still names the same key.
    ASSERT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, "software\\TARNBECK STUDIOS\\quarvel golf 2\\f1.5\\", &other),
              RegistryResult::OK);
    SetString(other, "PATHGOLFDATA", "CD");
    EXPECT_EQ(Query(key, "pathgolfdata"), std::string("CD\0", 3));

    // One value and one key, under the spelling written first.
    const std::string text = ReadFile(file_);
    // The value was replaced and not added: the name keeps its first spelling while the data is
    // the later "CD", 3 bytes with its zero.
    EXPECT_NE(text.find("\"PathGolfdata\" string 3 \"CD\""), std::string::npos) << text;
    EXPECT_EQ(text.find("PATHGOLFDATA"), std::string::npos) << text;
    EXPECT_EQ(text.find("TARNBECK"), std::string::npos) << text;

    // Roots are separate.
    RegistryKey user;
    EXPECT_EQ(RegistryOpenKey(RegistryRoot::CURRENT_USER, KEY_PATH, &user), RegistryResult::NOT_FOUND);
}

TEST_F(RegistryStore, WritingOneValueKeepsEveryOther)
{
    // The game holds its key open while another program writes.
    RegistryKey game = CreateKey();
    SetString(game, "DDResGame", "640x480x16");
    ASSERT_EQ(RegistrySetValue(game, "DDHWAccn", RegistryType::BINARY, "\x01", 1), RegistryResult::OK);
    RegistryKey elsewhere = CreateKey("SOFTWARE\\Other");
    SetString(elsewhere, "Keep", "me");

    // A second handle on the path the game already holds. Had creating emptied the key, DDHWAccn
    // would be gone in the checks below.
    RegistryKey setup = CreateKey();
    SetString(setup, "CDPath", "/new\\");
    SetString(setup, "DDResGame", "800x600x16");

    EXPECT_EQ(Query(game, "CDPath"), std::string("/new\\\0", 6));
    EXPECT_EQ(Query(game, "DDResGame"), std::string("800x600x16\0", 11));
    EXPECT_EQ(Query(game, "DDHWAccn"), "\x01");
    EXPECT_EQ(Query(elsewhere, "Keep"), std::string("me\0", 3));
    // The order of the values stays as first written.
    const std::string text = ReadFile(file_);
    // Rewriting DDResGame leaves it in its old place ahead of DDHWAccn, while CDPath, which was
    // new, goes behind both.
    EXPECT_LT(text.find("DDResGame"), text.find("DDHWAccn"));
    EXPECT_LT(text.find("DDHWAccn"), text.find("CDPath"));
}

// A write has to read the file, change one value and put the whole file back. If two writers
// overlapped in that, the later rename would drop the earlier value. Four writers with 15 names of
// their own should leave 60 values, so a lost one shows as "<missing>".
TEST_F(RegistryStore, ConcurrentWritersLoseNothing)
{
    RegistryKey key = CreateKey();
    const int WRITERS = 4;
    const int ROUNDS = 15;
    std::vector<std::thread> threads;
    for (int w = 0; w < WRITERS; ++w)
        threads.emplace_back([w] {
            RegistryKey mine;
            // A writer that cannot open the key just ends; its names are then missing in the check
            // after the joins.
            if (RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, KEY_PATH, &mine) != RegistryResult::OK)
                return;
            for (int r = 0; r < ROUNDS; ++r) {
                const std::string name = "Writer" + std::to_string(w) + "_" + std::to_string(r);
                (void)RegistrySetValue(mine, name.c_str(), RegistryType::NUMBER32, &r, 4);
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int w = 0; w < WRITERS; ++w)
        for (int r = 0; r < ROUNDS; ++r) {
            const std::string name = "Writer" + std::to_string(w) + "_" + std::to_string(r);
            // The key opened before the threads started must see their writes. The expected data
            // is the four bytes of r itself, which is how the NUMBER32 was handed over.
            EXPECT_EQ(Query(key, name.c_str()), std::string(reinterpret_cast<const char*>(&r), 4)) << name;
        }
}

TEST_F(RegistryStore, MissingKeysValuesAndBadArguments)
{
    RegistryKey key;
    EXPECT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, KEY_PATH, &key), RegistryResult::NOT_FOUND);
    // A failed open leaves the handle closed, so a caller may test the flag alone.
    EXPECT_FALSE(key.open);
    EXPECT_FALSE(fs::exists(file_)) << "opening must not create the file";

    key = CreateKey();
    uint32_t size = 0;
    EXPECT_EQ(RegistryQueryValue(key, "CDPath", nullptr, nullptr, &size), RegistryResult::NOT_FOUND);
    // A NUMBER32 is exactly 4 bytes; 3 are refused and not padded.
    EXPECT_EQ(RegistrySetValue(key, "Count", RegistryType::NUMBER32, "\1\2\3", 3), RegistryResult::INVALID_ARGUMENT);
    EXPECT_EQ(RegistrySetValue(key, "Bad", RegistryType(9), "x", 1), RegistryResult::INVALID_ARGUMENT);
    EXPECT_EQ(RegistrySetValue(key, nullptr, RegistryType::BINARY, "x", 1), RegistryResult::INVALID_ARGUMENT);
    RegistryKey bad;
    // A path of backslashes alone has no named part, and a line break in a path would split the
    // key's line in the file, so neither may be created.
    EXPECT_EQ(RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, "\\\\", &bad), RegistryResult::INVALID_ARGUMENT);
    EXPECT_EQ(RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, "A\nB", &bad), RegistryResult::INVALID_ARGUMENT);

    RegistryCloseKey(&key);
    RegistryCloseKey(&key);
    // Closing twice is allowed. A closed key is then an invalid argument, which differs from
    // NOT_FOUND, the answer for an open key without that value.
    EXPECT_EQ(RegistryQueryValue(key, "CDPath", nullptr, nullptr, &size), RegistryResult::INVALID_ARGUMENT);
    EXPECT_EQ(RegistrySetValue(key, "CDPath", RegistryType::BINARY, "x", 1), RegistryResult::INVALID_ARGUMENT);
}

TEST_F(RegistryStore, FileAndFolderAreCreatedOnFirstWrite)
{
    const fs::path nested = folder_ / "config" / "birdwood" / "registry";
    // The variable is changed after SetUp and still takes effect, so the path is looked up when
    // the key is created. Both folders above the file are missing and have to be made.
    setenv("BIRDWOOD_REGISTRY", nested.c_str(), 1);
    RegistryKey key = CreateKey();
    EXPECT_EQ(ReadFile(nested), "birdwood registry 1\n[LOCAL_MACHINE\\" + std::string(KEY_PATH) + "]\n");

    // Without its own variable the store falls back to XDG_CONFIG_HOME, and without that to
    // .config under HOME.
    unsetenv("BIRDWOOD_REGISTRY");
    setenv("XDG_CONFIG_HOME", "/somewhere", 1);
    EXPECT_EQ(RegistryFilePath(), "/somewhere/birdwood/registry");
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    EXPECT_EQ(RegistryFilePath(), std::string(home ? home : ".") + "/.config/birdwood/registry");
}

TEST_F(RegistryStore, InterruptedWriteLeavesTheOldFileWhole)
{
    RegistryKey key = CreateKey();
    SetString(key, "CDPath", "/old\\");
    const std::string before = ReadFile(file_);

    // Stops the write between finishing the temporary file and renaming it, the moment at which a
    // killed program would leave both files behind.
    SetRegistryStopBeforeRenameForTest(1);
    EXPECT_EQ(RegistrySetValue(key, "CDPath", RegistryType::STRING, "/new\\", 6), RegistryResult::IO_ERROR);
    EXPECT_EQ(ReadFile(file_), before);
    EXPECT_TRUE(fs::exists(file_.string() + ".tmp")) << "the cut write leaves its temporary file";
    EXPECT_EQ(Query(key, "CDPath"), std::string("/old\\\0", 6));

    // The next write starts over and does not pick up the leftover.
    ResetRegistrySeamsForTest();
    // This write has to build its content from the registry file. Had it used the leftover, CDPath
    // would now read /new\.
    SetString(key, "HDPath", "/hd\\");
    EXPECT_EQ(Query(key, "CDPath"), std::string("/old\\\0", 6));
    EXPECT_EQ(Query(key, "HDPath"), std::string("/hd\\\0", 5));
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

// Questions are answered from the file as last read while it stands as it was; whatever
// changes it is seen at the next question: a file put in its place by another program, a
// rewrite in place, a fresh change that could keep the stamp, a damaged file.
TEST_F(RegistryStore, EveryChangeOfTheFileIsSeenByTheNextQuestion)
{
    const std::string header = "birdwood registry 1\n[LOCAL_MACHINE\\" + std::string(KEY_PATH) + "]\n";
    auto text = [&](const char* path) {
        // The count adds one for the closing zero, which the text does not show: "/one" gives
        // string 5.
        return header + "\"CDPath\" string " + std::to_string(std::strlen(path) + 1) + " \"" + path + "\"\n";
    };
    // An old modification time keeps the stamp from looking freshly written, a case that is tried
    // separately further down.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::seconds(30);
    WriteFile(file_, text("/one"));
    fs::last_write_time(file_, longAgo);
    RegistryKey key;
    ASSERT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, KEY_PATH, &key), RegistryResult::OK);
    EXPECT_EQ(Query(key, "CDPath"), std::string("/one\0", 5));
    EXPECT_EQ(Query(key, "CDPath"), std::string("/one\0", 5));

    // Another file takes the name, with the same size and time.
    const fs::path other = folder_ / "other";
    // "/two" is as long as "/one" and gets the same time, so size and modification time cannot
    // tell the files apart; the change must be seen by something else in the stamp.
    WriteFile(other, text("/two"));
    fs::last_write_time(other, longAgo);
    fs::rename(other, file_);
    EXPECT_EQ(Query(key, "CDPath"), std::string("/two\0", 5));

    // Rewritten in place: a new size, then a new time, then the same size with its time
    // put back (as a copy that keeps times leaves it).
    WriteFile(file_, text("/three"));
    fs::last_write_time(file_, longAgo);
    EXPECT_EQ(Query(key, "CDPath"), std::string("/three\0", 7));
    WriteFile(file_, text("/four!"));
    fs::last_write_time(file_, longAgo + std::chrono::seconds(1));
    EXPECT_EQ(Query(key, "CDPath"), std::string("/four!\0", 7));
    // The next write keeps both size and modification time, so the status change time is what
    // tells the two apart. Without the wait both writes could fall into one tick of that clock and
    // look alike.
    WaitPastStatusChangeTick();
    WriteFile(file_, text("/4our!"));
    fs::last_write_time(file_, longAgo + std::chrono::seconds(1));
    EXPECT_EQ(Query(key, "CDPath"), std::string("/4our!\0", 7));

    // Just written, the same size: it is read again however its stamp looks.
    WriteFile(file_, text("/five!"));
    EXPECT_EQ(Query(key, "CDPath"), std::string("/five!\0", 7));
    WriteFile(file_, text("/six!!"));
    EXPECT_EQ(Query(key, "CDPath"), std::string("/six!!\0", 7));

    WriteFile(file_, "damaged");
    fs::last_write_time(file_, longAgo);
    uint32_t size = 0;
    // The last good content must not be served once the file no longer parses.
    EXPECT_EQ(RegistryQueryValue(key, "CDPath", nullptr, nullptr, &size), RegistryResult::DAMAGED);
    fs::remove(file_);
    EXPECT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, KEY_PATH, &key), RegistryResult::NOT_FOUND);
}

TEST_F(RegistryStore, DamagedFileIsReportedAndNeverReplaced)
{
    const std::string header = "birdwood registry 1\n";
    const std::string key = "[LOCAL_MACHINE\\" + std::string(KEY_PATH) + "]\n";
    // Each text breaks one rule: a first line that is wrong or cut, a count that disagrees with
    // the data (9 for 7 bytes), an unknown type, escape or root, a value before any key, a key or
    // value given twice with case ignored, or a missing space. 4294967296 is one more than 32 bits
    // hold.
    const std::string cases[] = {
        "some other file\n",
        header.substr(0, 10),
        header + key + "\"CDPath\" string 7 \"/go",
        header + key + "\"CDPath\" string 9 \"/golf\\\\\"\n",
        header + key + "\"CDPath\" string 7 \"/golf\\\\\" trailing\n",
        header + key + "\"Blob\" binary 2 01\n",
        header + key + "\"Blob\" binary 1 zz\n",
        header + key + "\"Count\" number 4 4294967296\n",
        header + key + "\"Count\" number 3 7\n",
        header + key + "\"Odd\" float 4 1.0\n",
        header + key + "\"Esc\" string 3 \"\\q\"\n",
        header + "\"Orphan\" string 3 \"HD\"\n",
        header + key + key,
        header + key + "\"A\" string 3 \"HD\"\n\"a\" string 3 \"CD\"\n",
        header + "[NOWHERE\\Key]\n",
        header + key + "\"CDPath\"string 7 \"/golf\\\\\"\n",
    };
    for (const std::string& text : cases) {
        WriteFile(file_, text);
        RegistryKey opened;
        EXPECT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, KEY_PATH, &opened), RegistryResult::DAMAGED) << text;
        EXPECT_EQ(RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, KEY_PATH, &opened), RegistryResult::DAMAGED) << text;
        // Built by hand as an open key, since open and create both refuse this file. It stands for
        // a key opened before the damage came.
        RegistryKey held{RegistryRoot::LOCAL_MACHINE, KEY_PATH, true};
        uint32_t size = 0;
        EXPECT_EQ(RegistryQueryValue(held, "CDPath", nullptr, nullptr, &size), RegistryResult::DAMAGED) << text;
        EXPECT_EQ(RegistrySetValue(held, "CDPath", RegistryType::BINARY, "x", 1), RegistryResult::DAMAGED) << text;
        // After two attempts to write, the file must still hold the same bytes, so that a user can
        // repair it.
        EXPECT_EQ(ReadFile(file_), text);
    }

    // An empty file holds nothing that could be lost: it is an empty registry.
    WriteFile(file_, "");
    RegistryKey fresh = CreateKey();
    SetString(fresh, "CDPath", "/golf\\");
    EXPECT_EQ(Query(fresh, "CDPath"), std::string("/golf\\\0", 7));
}

}  // namespace
