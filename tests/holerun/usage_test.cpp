// holerun's usage: --help prints every switch of the parsers' own table, one line each in
// its group, so a switch added without its line of help fails here; an unknown switch
// gets the usage line and exit code 2. A damaged input script is refused by holerun and
// by birdwood before any window is made, naming the file, the line and the fault.
#include "tests/holerun/runner_processes.h"
#include "tools/holerun/switches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class UsageTest : public HolerunProcesses {};

TEST_F(UsageTest, HelpNamesEverySwitchOfTheTableOnItsOwnLineInItsGroup)
{
    for (const char* word : {"--help", "-h"}) {
        const RunnerOutput run = Run(word, 60);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, HelpText()) << word;
    }
    const RunnerOutput run = Run("--help", 60);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), UsageLine());
    // Each heading in turn, and under it each switch of its group with its help.
    std::set<std::string> seen;
    for (int i = 0; i < SwitchCount(); ++i) {
        const SwitchInfo& s = SwitchAt(i);
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.help, nullptr);
        EXPECT_GT(std::string(s.help).size(), 3u) << "a switch needs its line of help";
        EXPECT_EQ(std::string(s.name).rfind('-', 0), 0u);
        EXPECT_NE(s.modes, 0) << "some mode takes it";
        EXPECT_TRUE(seen.insert(std::string(s.name) + "/" + std::to_string(s.modes)).second) << "listed once a mode";
        bool found = false;
        for (const std::string& line : run.lines)
            found |= line.rfind("  " + std::string(s.name) + " ", 0) == 0 && line.find(s.help) != std::string::npos;
        EXPECT_TRUE(found) << run.output;
    }
    size_t at = 0;
    for (const char* heading : {"one hole:", "whole games:", "competitions:", "network:", "pictures and sound:"}) {
        const size_t next = run.output.find(std::string("\n") + heading + "\n", at);
        EXPECT_NE(next, std::string::npos) << heading << " in its place";
        if (next != std::string::npos)
            at = next;
    }
}

struct BadCommand {
    const char* arguments;
    const char* says;
};

TEST_F(UsageTest, ABadCommandLinePrintsTheUsageLineAndExits2)
{
    const BadCommand cases[] = {
        {"--bogus", "holerun: unknown switch --bogus"},
        {"--game stroke --golfers 3 --bogus", "holerun: unknown switch --bogus"},
        {"--course 1 --hole 1 --auto", "holerun: --auto is a switch of whole games (--game)"},
        {"--game stroke --golfers 3 --drop", "holerun: --drop is a switch of the one-hole mode"},
        {"--game practice --course 7 --golfers 84 --targets 0", "holerun: bad value for --targets"},
    };
    for (const BadCommand& c : cases) {
        const RunnerOutput run = Run(c.arguments, 60);
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        ASSERT_EQ(run.lines.size(), 2u) << run.output;
        EXPECT_EQ(run.lines[0], c.says);
        EXPECT_EQ(run.lines[1], UsageLine());
    }
}

// The exit code and what the program said, run in a folder of its own with frames kept.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

ProgramRun RunProgram(const std::string& command)
{
    ProgramRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        r.output += buffer;
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST_F(UsageTest, ADamagedScriptIsRefusedBeforeAnyWindowWithItsFileLineAndFault)
{
    const std::string script = folder + "/damaged.txt";
    std::ofstream(script, std::ios::binary) << "100 keydown RETURN\n200 mark ready\n";
    const std::string frames = folder + "/frames";
    const std::string registry = folder + "/registry";
    fs::copy_file(build + "/registry", registry, fs::copy_options::overwrite_existing);
    const std::string environment = "cd '" + folder + "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" +
                                    script + "' BIRDWOOD_FRAMES='" + frames + "' BIRDWOOD_REGISTRY='" + registry + "' ";
    const std::string fault = script + " line 2: \"mark\" needs the folder BIRDWOOD_SYNC\n";
    const struct {
        std::string program;
        std::string arguments;
    } programs[] = {
        {build + "/birdwood", "-nointro"},
        {install + "/holerun", "--game stroke --golfers 3"},
        {install + "/holerun", "--front-end --fixed"},
        {install + "/holerun", "--course 1 --hole 1"},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.program + " " + p.arguments);
        const ProgramRun run = RunProgram(environment + "timeout -s KILL 60 '" + p.program + "' " + p.arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::string name = fs::path(p.program).filename().string();
        EXPECT_EQ(run.output, name + ": " + fault);
        EXPECT_FALSE(fs::exists(frames)) << "no window was made, so no frame was presented";
    }
}

}  // namespace
