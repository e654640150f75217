// holerun's game mode run as separate processes on the sample install, each with its own
// copy of the registry (and so its own instance lock), and what each printed, line by
// line. Runs that save games can take a private install, so that their saves neither
// meet other tests' nor stay behind. A run that may hang gets a time limit: past it the
// process is killed, so that a game that never ends fails its test instead of stalling it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

struct RunnerOutput {
    int exitCode = -1;  // -1 when the run could not be started, RUN_KILLED past its time limit
    std::string output;
    std::vector<std::string> lines;

    // The lines starting with the word.
    std::vector<std::string> Starting(const std::string& word) const;

    // The first line starting with the word, and the lines right after it that start
    // with one of the followers.
    std::vector<std::string> Block(const std::string& word,
                                   const std::vector<std::string>& followers = {"player"}) const;

    // The lines after the first that starts with the word (all of them when none does).
    std::vector<std::string> After(const std::string& word) const;
};

// The exit code of a run killed at its time limit.
inline constexpr int RUN_KILLED = 137;

// The value after the n-th `word` in a line of word-value pairs; -100000 when missing.
long Value(const std::string& line, const std::string& word, int n = 0);

class HolerunProcesses : public ::testing::Test {
protected:
    std::string build;    // the build folder (its sample install under install/)
    std::string install;  // where the runs start: the sample install, or a private one
    std::string folder;   // the test's own temporary folder
    std::string environment;  // more NAME=value words for the runs' environment
    // Per run (by order), where not empty: the run is killed (KILL) once it prints a line
    // starting so, and its exit code is then RUN_KILLED.
    std::vector<std::string> killAt;
    // Per run (by order), where not empty: more NAME=value words for that run alone.
    std::vector<std::string> runEnvironment;

    // Skips the test when there is no sample install.
    void SetUp() override;
    void TearDown() override;

    // From now on the runs start in a private install in the test's folder: the sample's
    // files linked, its DATA folder copied.
    void UsePrivateInstall();

    // The runs at once, each in its own process with a fresh copy of the registry; the
    // outputs in the same order. With a time limit (seconds, 0 none) a run still going
    // then is killed.
    std::vector<RunnerOutput> Runs(const std::vector<std::string>& arguments, int timeLimit = 0);
    RunnerOutput Run(const std::string& arguments, int timeLimit = 0);
};

// A picture an input script takes as a screen is left.
struct Snap {
    const char* leavingLine;  // a text of the line that leaves the screen
    const char* picture;
};

// The script with a picture of each screen as it is left: each snap goes 50 ms before the
// first line, after the previous snap, that holds its text.
std::string WithSnaps(const std::string& script, const Snap* snaps, size_t count);
template <size_t N>
std::string WithSnaps(const std::string& script, const Snap (&snaps)[N])
{
    return WithSnaps(script, snaps, N);
}

// Each snap's picture was saved in the folder; it is kept for a person to look at.
void ExpectPictures(const std::string& folder, const Snap* snaps, size_t count);
