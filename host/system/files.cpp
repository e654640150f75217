/*
 * Turns paths with backslashes and any letter case into Linux paths, and runs file, folder and
 * disk calls on the result. HostResolvePath is the common first step: it finds the spelling used
 * on disk, one component at a time, through MatchEntry and FolderEntries. The disk questions then
 * climb to an existing folder with NearestExisting, so they also work for a path not created yet.
 * Overrides set by tests live in globals that are looked at before the system is asked.
 */
#include "host/system/files.h"

#include "host/system/name_case.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string_view>
#include <ctime>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The file-system types of CDs as statfs reports them.
const long ISO9660_MAGIC = 0x9660;
const long UDF_MAGIC = 0x15013346;

bool g_fakeFreeSpace = false;
uint64_t g_fakeFreeBytes = 0;
int g_fakeOnCd = -1;  // -1: ask the file system
// Affects HostQueryFreeDiskSpace alone, and wins there over a faked byte count.
bool g_freeSpaceQueryFails = false;
bool g_syncFails = false;
std::map<std::string, int64_t> g_fakeCreationTimes;  // by resolved path

bool Exists(const std::string& path)
{
    // lstat does not follow links, so a symbolic link whose target is gone still counts as an
    // existing entry.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the case-blind match and the file lists
    // repeatable. A folder that cannot be opened looks the same as an empty one.
    std::sort(names.begin(), names.end());
    return names;
}

// The entry of folder that name means: itself when it exists as written, else the first
// entry in byte order that differs only by case; empty when there is none.
std::string MatchEntry(const std::string& folder, const std::string& name)
{
    const std::string joined = folder.empty() ? name : (folder == "/" ? "/" + name : folder + "/" + name);
    if (Exists(joined))
        return name;
    // Reached only when the exact name is absent. With both SAVE.DAT and Save.dat on disk, asking
    // for save.dat gives SAVE.DAT, since capitals sort first.
    for (const std::string& entry : FolderEntries(folder))
        if (HostSameNameIgnoringCase(entry, name))
            return entry;
    return std::string();
}

// '*' any run of characters, '?' any one character, all else without regard to case.
bool MatchPattern(std::string_view pattern, std::string_view name)
{
    // Greedy match with one point of return: starP is the latest '*' and starN the place in the
    // name where the text after it is being tried. Going back to the latest star is enough,
    // because an earlier one could only give up characters that the later one can take as well.
    size_t p = 0;
    size_t n = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || HostFoldCase(pattern[p]) == HostFoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Let the star swallow one more character and try again behind it. For "*.sav" and
            // "a.b.sav" the first dot matches, 's' fails against 'b', and the retries move on
            // until the second dot fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left in the pattern may stand for nothing, but any other
    // character left means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The nearest existing folder at or above path, for the disk questions.
std::string NearestExisting(std::string path)
{
    // Drops one component per turn: with only /mnt present, /mnt/a/b becomes /mnt/a, then /mnt. An
    // absolute path ends at the root at the latest, a relative one at the current folder.
    while (!path.empty() && !Exists(path)) {
        const size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return ".";
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    return path.empty() ? "." : path;
}

// The path with its doubled separators as one, each component as written.
std::string AsWritten(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path)
        if (c != '/' || out.empty() || out.back() != '/')
            out += c;
    return out;
}

}  // namespace

// Gives a usable path even when the target does not exist, so that callers can create it. Null or
// empty input gives an empty string.
std::string HostResolvePath(const char* windowsPath)
{
    if (!windowsPath)
        return std::string();
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    // Most paths the game asks for exist as written, and then so does every folder on the
    // way: each component is itself, so one look at the whole path does.
    if (std::string written = AsWritten(path); !written.empty() && Exists(written))
        return written;

    const bool absolute = !path.empty() && path.front() == '/';
    const bool trailingSlash = path.size() > 1 && path.back() == '/';
    std::string resolved = absolute ? "/" : "";
    // Once a component has no match, nothing below it can exist, so the rest is kept as given and
    // no more folders are read. With only data/save on disk, "DATA\Save\New.dat" becomes
    // "data/save/New.dat".
    bool parentExists = true;
    size_t pos = absolute ? 1 : 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        std::string component = path.substr(pos, end - pos);
        pos = end + 1;
        // Doubled separators (an install folder at the root ends in two) mean one.
        if (component.empty())
            continue;
        if (parentExists && component != "." && component != "..") {
            const std::string match = MatchEntry(resolved, component);
            if (match.empty())
                parentExists = false;
            else
                component = match;
        }
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        resolved += component;
    }
    if (trailingSlash && !resolved.empty() && resolved.back() != '/')
        resolved += '/';
    return resolved;
}

// Since the path is resolved first, a write mode reuses an existing file whose name differs only
// by case instead of creating a second one beside it.
FILE* HostOpenFile(const char* windowsPath, const char* mode)
{
    if (!windowsPath || !mode)
        return nullptr;
    return std::fopen(HostResolvePath(windowsPath).c_str(), mode);
}

int HostFileExists(const char* windowsPath)
{
    if (!windowsPath)
        return 0;
    struct stat st;
    return ::stat(HostResolvePath(windowsPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int HostDeleteFile(const char* windowsPath)
{
    if (!windowsPath)
        return 0;
    return ::unlink(HostResolvePath(windowsPath).c_str()) == 0;
}

int HostRenameFile(const char* fromWindowsPath, const char* toWindowsPath)
{
    if (!fromWindowsPath || !toWindowsPath)
        return 0;
    // The target is resolved too, so renaming onto "Save.dat" replaces an existing "save.dat"
    // rather than leaving both.
    return std::rename(HostResolvePath(fromWindowsPath).c_str(), HostResolvePath(toWindowsPath).c_str()) == 0;
}

std::vector<std::string> HostListFiles(const char* windowsPattern)
{
    std::vector<std::string> names;
    if (!windowsPattern)
        return names;
    std::string pattern = windowsPattern;
    std::replace(pattern.begin(), pattern.end(), '\\', '/');
    const size_t slash = pattern.find_last_of('/');
    std::string folder;
    if (slash != std::string::npos) {
        // The slash stays on the folder part: for a pattern such as "\*.dat" the folder is then
        // "/" and not an empty string, which would mean the current folder.
        folder = HostResolvePath(pattern.substr(0, slash + 1).c_str());
        pattern = pattern.substr(slash + 1);
    }
    for (const std::string& entry : FolderEntries(folder)) {
        if (!MatchPattern(pattern, entry))
            continue;
        struct stat st;
        const std::string full = folder.empty() ? entry : (folder.back() == '/' ? folder + entry : folder + "/" + entry);
        // stat follows links, so a link to a regular file is listed while folders and broken links
        // are left out. The names come back without their folder.
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(entry);
    }
    return names;
}

// A failure gives 0, just as a full disk does; HostQueryFreeDiskSpace tells the two apart.
uint64_t HostFreeDiskSpace(const char* windowsPath)
{
    if (g_fakeFreeSpace)
        return g_fakeFreeBytes;
    const std::string at = NearestExisting(HostResolvePath(windowsPath ? windowsPath : "."));
    struct statvfs fs;
    if (::statvfs(at.c_str(), &fs) != 0)
        return 0;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are widened
    // before multiplying so that the product is formed in 64 bits.
    return static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize);
}

int HostQueryFreeDiskSpace(const char* windowsPath, uint64_t* bytes)
{
    if (g_freeSpaceQueryFails)
        return 0;
    if (g_fakeFreeSpace) {
        *bytes = g_fakeFreeBytes;
        return 1;
    }
    const std::string at = NearestExisting(HostResolvePath(windowsPath ? windowsPath : "."));
    struct statvfs fs;
    if (::statvfs(at.c_str(), &fs) != 0)
        return 0;
    *bytes = static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize);
    return 1;
}

int HostFileCreationTime(const char* windowsPath, int64_t* time)
{
    if (!windowsPath)
        return 0;
    const std::string path = HostResolvePath(windowsPath);
    // The fake is found by resolved path before the file is touched, so the file need not exist.
    const auto fake = g_fakeCreationTimes.find(path);
    if (fake != g_fakeCreationTimes.end()) {
        *time = fake->second;
        return 1;
    }
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0)
        return 0;
    // Not every file system records a birth time; stx_mask tells whether it was filled in, and the
    // modification time stands in when it was not. The result is in nanoseconds: 5 s and 7 ns give
    // 5000000007.
    const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    *time = (static_cast<int64_t>(t.tv_sec) * 1000000000) + t.tv_nsec;
    return 1;
}

int HostSettledFileStamp(const char* windowsPath, HostFileStamp* stamp)
{
    if (!windowsPath || !stamp)
        return 0;
    return HostSettledPathStamp(HostResolvePath(windowsPath).c_str(), stamp);
}

// Takes the path as it stands, with no separator or case handling, unlike HostSettledFileStamp.
int HostSettledPathStamp(const char* path, HostFileStamp* stamp)
{
    if (!path || !stamp)
        return 0;
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    timespec now{};
    // A file modified this recently is refused, because another write could fall within the same
    // timestamp step and leave an equal stamp. A file modified in second 100 gets its stamp from
    // second 102 on; a modification time in the future is refused as well.
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || st.st_mtim.tv_sec + 2 > now.tv_sec)
        return 0;
    *stamp = HostFileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                           static_cast<uint64_t>(st.st_size),
                           (static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000) + st.st_mtim.tv_nsec,
                           (static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000) + st.st_ctim.tv_nsec};
    return 1;
}

int HostMakeFolder(const char* windowsPath)
{
    if (!windowsPath)
        return 0;
    const std::string path = HostResolvePath(windowsPath);
    if (::mkdir(path.c_str(), 0755) == 0)
        return 1;
    // An existing folder counts as success, but a file of that name does not. Missing parents are
    // not created, so nested folders must be made from the top down.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int HostSyncFile(FILE* file)
{
    if (!file || g_syncFails)
        return 0;
    // The order matters: fflush hands the stdio buffer to the kernel, and only then can fsync push
    // those bytes to the disk.
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

// Syncing a file does not by itself secure its name; syncing the folder makes new or renamed
// entries durable.
int HostSyncFolder(const char* windowsPath)
{
    if (!windowsPath || g_syncFails)
        return 0;
    const std::string path = HostResolvePath(windowsPath);
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return 0;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

int HostIsOnCd(const char* windowsPath)
{
    if (g_fakeOnCd >= 0)
        return g_fakeOnCd;
    const std::string at = NearestExisting(HostResolvePath(windowsPath ? windowsPath : "."));
    struct statfs fs;
    if (::statfs(at.c_str(), &fs) != 0)
        return 0;
    const long type = static_cast<long>(fs.f_type);
    return type == ISO9660_MAGIC || type == UDF_MAGIC;
}

void SetFreeDiskSpaceForTest(uint64_t bytes)
{
    g_fakeFreeSpace = true;
    g_fakeFreeBytes = bytes;
}

void SetFreeDiskSpaceQueryFailsForTest()
{
    g_freeSpaceQueryFails = true;
}

void SetFileCreationTimeForTest(const char* windowsPath, int64_t time)
{
    g_fakeCreationTimes[HostResolvePath(windowsPath)] = time;
}

void SetSyncFailsForTest(int fails)
{
    g_syncFails = fails != 0;
}

void SetIsOnCdForTest(int onCd)
{
    g_fakeOnCd = onCd ? 1 : 0;
}

// Undoes each of the overrides above; they last for the whole process, so a test that skips this
// passes its fakes on to the next.
void ResetFileSeamsForTest()
{
    g_fakeFreeSpace = false;
    g_fakeFreeBytes = 0;
    g_fakeOnCd = -1;
    g_freeSpaceQueryFails = false;
    g_syncFails = false;
    g_fakeCreationTimes.clear();
}
