// Files and paths. The game builds Windows-style paths ("C:\Games\gfx2\InGame.pal",
// "DATA\*.DAT"); this layer turns backslashes into slashes and resolves every existing
// component without regard to case (an exact match wins, else the first match in byte
// order). Components that do not exist yet are kept as written, so new files can be made.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The Linux path for a Windows-style path.
std::string HostResolvePath(const char* windowsPath);

// fopen on the resolved path; null on failure.
FILE* HostOpenFile(const char* windowsPath, const char* mode);

// 1 when the resolved path names an existing regular file.
int HostFileExists(const char* windowsPath);

// Removes / renames files; 1 on success, 0 on failure.
int HostDeleteFile(const char* windowsPath);
int HostRenameFile(const char* fromWindowsPath, const char* toWindowsPath);

// Names (file names only, no folder) of the files in a folder matching a '*'/'?' pattern
// such as "C:\Game\DATA\*.DAT", compared without regard to case, sorted in byte order.
std::vector<std::string> HostListFiles(const char* windowsPattern);

// Free bytes on the disk that holds the path (or its nearest existing parent).
uint64_t HostFreeDiskSpace(const char* windowsPath);
// The same as a question that can fail: 1 with *bytes set, 0 when the file system
// cannot say.
[[nodiscard]] int HostQueryFreeDiskSpace(const char* windowsPath, uint64_t* bytes);

// When the file was made: its birth time where the file system keeps one, else its
// last change of content; nanoseconds since 1970. 1 with *time set, 0 when it does not exist.
[[nodiscard]] int HostFileCreationTime(const char* windowsPath, int64_t* time);

// What tells one version of a file from another: its identity, size, last change and
// last status change. The status change moves with every write and cannot be set back,
// so a rewrite of the same size whose time is put back (a copy that keeps times, an
// unpacked archive) is still another version.
struct HostFileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t changedNs = 0;
    int64_t statusChangedNs = 0;
    bool operator==(const HostFileStamp&) const = default;
};
// The stamp of a file that has stood unchanged for a while: 0 for a missing file, and for
// one changed in the last two seconds (it could change again within the clock's grain
// and keep its stamp), so that what is kept by its stamp is never a stale copy.
[[nodiscard]] int HostSettledFileStamp(const char* windowsPath, HostFileStamp* stamp);
// The same for a path of this machine as it stands, not resolved.
[[nodiscard]] int HostSettledPathStamp(const char* path, HostFileStamp* stamp);

// Makes the folder (one level) when it is missing; 1 when it exists afterwards.
int HostMakeFolder(const char* windowsPath);

// Puts what was written to an open file, and a folder's entries, on the disk; 1 on success.
[[nodiscard]] int HostSyncFile(FILE* file);
[[nodiscard]] int HostSyncFolder(const char* windowsPath);

// 1 when the path lies on a CD (an ISO 9660 or UDF file system).
int HostIsOnCd(const char* windowsPath);

// For tests: fake the answers of the questions above; reset with ResetFileSeamsForTest.
void SetFreeDiskSpaceForTest(uint64_t bytes);
void SetFreeDiskSpaceQueryFailsForTest();
void SetIsOnCdForTest(int onCd);
// A creation time for the file at the path, whatever the file system says.
void SetFileCreationTimeForTest(const char* windowsPath, int64_t time);
// Every file and folder sync from now on fails.
void SetSyncFailsForTest(int fails);
void ResetFileSeamsForTest();
