// Shared set-up of the session tests: the globals back at their start values, and a
// temporary current folder with a DATA folder that the save files use.
#pragma once

#include <filesystem>
#include <string>

// Every global the players, roster, options and file code touch, at its start value.
void ResetSessionState();

// Makes a temporary folder the current folder for the test's life, optionally as a
// copy of an install folder; holds "DATA" and a message log (BIRDWOOD_MESSAGES).
class TemporaryCurrentFolder {
public:
    explicit TemporaryCurrentFolder(const std::filesystem::path& copyOf = {});
    ~TemporaryCurrentFolder();
    const std::filesystem::path& Path() const { return folder_; }
    std::filesystem::path Data() const { return folder_ / "DATA"; }
    // Everything the message boxes showed since the folder was made.
    std::string Messages() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::string previousMessages_;
    bool hadMessages_ = false;
};
