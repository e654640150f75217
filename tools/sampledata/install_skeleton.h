// The skeleton of a sample install: the folders the game reads its data from, and the
// built programs copied in. The writers of the data formats fill the folders.
#pragma once

#include <string>
#include <vector>

enum class SkeletonResult { OK, CANNOT_CREATE_FOLDER, CANNOT_COPY_PROGRAM };

// The install's folders, relative to its root, with '/' between components.
const std::vector<std::string>& InstallFolders();

// The programs an install holds, by their Linux file names.
const std::vector<std::string>& InstallPrograms();

// Creates installFolder and its folders, then copies each program from programFolder
// (a newer build replaces an older copy). On failure *error says what and where.
[[nodiscard]] SkeletonResult WriteInstallSkeleton(const std::string& installFolder, const std::string& programFolder,
                                                  std::string* error);
