/*
 * Starts holerun processes through the shell, collects what they print and picks fields out of it.
 * SetUp finds the build and makes the temporary folder that the registry copies, watched output
 * and any private install go into, and TearDown removes it. Runs builds one shell command per
 * argument string, starts them all, then reads each pipe into a RunnerOutput that the line helpers
 * search. UsePrivateInstall and the environment and killAt fields affect only runs started after
 * they are set.
 */
#include "tests/holerun/runner_processes.h"

#include "tests/fixtures/frame_files.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

// The added space makes the match a whole word: "hole" finds "hole 3" but not "holes 3", nor a
// line that is just "hole".
std::vector<std::string> RunnerOutput::Starting(const std::string& word) const
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(word + " ", 0) == 0)
            found.push_back(line);
    return found;
}

namespace {

bool StartsWithOneOf(const std::string& line, const std::vector<std::string>& words)
{
    for (const std::string& word : words)
        if (line.rfind(word + " ", 0) == 0)
            return true;
    return false;
}

}  // namespace

std::vector<std::string> RunnerOutput::Block(const std::string& word, const std::vector<std::string>& followers) const
{
    std::vector<std::string> block;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(word + " ", 0) != 0)
            continue;
        block.push_back(lines[i]);
        // The first line that is no follower ends the block, so followers further down are left
        // out.
        for (size_t k = i + 1; k < lines.size() && StartsWithOneOf(lines[k], followers); ++k)
            block.push_back(lines[k]);
        break;
    }
    return block;
}

std::vector<std::string> RunnerOutput::After(const std::string& word) const
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(word + " ", 0) == 0)
            return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end()};
    return lines;
}

long Value(const std::string& line, const std::string& word, int n)
{
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // The value is read along with its word, so it is never itself taken for a word. In "draw
        // 3 draw 7" with n = 1, the first match lowers n to 0 and the second returns 7. A value
        // that isn't a number makes stol throw.
        if (w == word && in >> w) {
            if (n-- == 0)
                return std::stol(w);
        }
    }
    return -100000;
}

void HolerunProcesses::SetUp()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    build = dir ? dir : "";
    // The skip returns before the folder is made, so a derived SetUp must check IsSkipped before
    // it uses the folder.
    if (build.empty() || !fs::exists(build + "/install/holerun") || !fs::exists(build + "/registry"))
        GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
    install = build + "/install";
    std::string pattern = (fs::temp_directory_path() / "holerun-run-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the pattern must be a writable
    // string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
}

void HolerunProcesses::TearDown()
{
    // With an error code, a failed removal doesn't throw out of the teardown. The folder is empty
    // after a skip.
    std::error_code ignored;
    if (!folder.empty())
        fs::remove_all(folder, ignored);
}

// Call it once per test: copying or linking onto a name that already exists throws.
void HolerunProcesses::UsePrivateInstall()
{
    const fs::path mine = fs::path(folder) / "install";
    fs::create_directories(mine / "DATA");
    for (const fs::directory_entry& entry : fs::directory_iterator(build + "/install")) {
        const fs::path name = entry.path().filename();
        if (name == "DATA") {
            for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
                fs::copy(file.path(), mine / "DATA" / file.path().filename(), fs::copy_options::recursive);
        } else {
            fs::create_symlink(entry.path(), mine / name);
        }
    }
    install = mine.string();
}

std::vector<RunnerOutput> HolerunProcesses::Runs(const std::vector<std::string>& arguments, int timeLimit)
{
    // KILL, not TERM: the exit code then says the limit was reached, whatever the program does.
    std::vector<FILE*> pipes;
    for (const std::string& a : arguments) {
        const size_t n = pipes.size();
        const std::string limit = timeLimit > 0 ? "timeout -s KILL " + std::to_string(timeLimit) + " " : "";
        const std::string registry = folder + "/registry-" + std::to_string(pipes.size());
        // Overwriting gives a later call in the same test a fresh registry too, since the
        // numbering restarts at 0.
        fs::copy_file(build + "/registry", registry, fs::copy_options::overwrite_existing);
        // "cd || exit" rather than "cd &&": a backgrounded list would run in a subshell of its
        // own, and the kill below would end that subshell but not the program.
        std::string command = "cd '" + install + "' || exit 1; BIRDWOOD_REGISTRY='" + registry +
                              "' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual " + environment + " " +
                              (n < runEnvironment.size() ? runEnvironment[n] + " " : "") + limit + "./holerun " + a;
        if (n < killAt.size() && !killAt[n].empty()) {
            // Watched through a file: killed at the line, or when the time limit ends it.
            const std::string out = folder + "/run-" + std::to_string(n) + ".out";
            // killAt is a grep pattern tied to the line start, polled every 10 ms. Under a time
            // limit $p is timeout and the program its child, so the child is killed first.
            command += " >'" + out + "' 2>&1 & p=$!; while kill -0 $p 2>/dev/null && ! grep -q '^" + killAt[n] + "' '" +
                       out + "'; do sleep 0.01; done; pkill -KILL -P $p 2>/dev/null; kill -KILL $p 2>/dev/null; wait $p; r=$?; cat '" + out +
                       "'; echo \"exit $r\"";
        } else {
            command += " 2>&1; echo \"exit $?\"";
        }
        pipes.push_back(popen(command.c_str(), "r"));
    }
    std::vector<RunnerOutput> runs(arguments.size());
    // Reading starts only once every run has been started, which lets a host and its guest play
    // together.
    for (size_t i = 0; i < pipes.size(); ++i) {
        if (!pipes[i])
            continue;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipes[i])) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            // The shell's closing status line is kept out of the output, so lines.back() is the
            // program's own last line.
            if (line.rfind("exit ", 0) == 0) {
                runs[i].exitCode = std::stoi(line.substr(5));
                continue;
            }
            runs[i].output += line + "\n";
            runs[i].lines.push_back(line);
        }
        pclose(pipes[i]);
    }
    return runs;
}

RunnerOutput HolerunProcesses::Run(const std::string& arguments, int timeLimit)
{
    return Runs({arguments}, timeLimit)[0];
}

std::string WithSnaps(const std::string& script, const Snap* snaps, size_t count)
{
    std::string out;
    size_t next = 0;
    size_t start = 0;
    while (start < script.size()) {
        const size_t end = script.find('\n', start);
        const std::string line = script.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        start = end == std::string::npos ? script.size() : end + 1;
        // A line takes at most one snap, and must begin with its time: "6000 keydown RETURN" puts
        // "5950 snap" and the picture's name before it.
        if (next < count && line.find(snaps[next].leavingLine) != std::string::npos) {
            out += std::to_string(std::stol(line) - 50) + " snap " + snaps[next].picture + "\n";
            next++;
        }
        out += line;
    }
    EXPECT_EQ(next, count) << "every snap found its line";
    return out;
}

void ExpectPictures(const std::string& folder, const Snap* snaps, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        const std::string picture = folder + "/" + snaps[i].picture + ".bmp";
        EXPECT_TRUE(fs::exists(picture)) << snaps[i].picture;
        EXPECT_TRUE(KeepTestFrame(picture, snaps[i].picture)) << snaps[i].picture;
    }
}
