// Whole headless runs of the runner as a player would start them, each a process of its
// own from start-up to exit (null host, virtual clock, every frame unseen): the front
// nine of two computer golfers, with and without the WAV sound device, and a tour event.
// Each is timed on the wall clock (the child runs on the benchmark's one core); the label
// carries a digest of what the run printed, so that two builds can be seen to print the
// same bytes. Runs the sample install beside the benchmark (build/install, written by
// `make bench`), or the one BIRDWOOD_BENCH_INSTALL names, with its registry
// (BIRDWOOD_REGISTRY, else the install's ../registry).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string InstallFolder()
{
    if (const char* folder = std::getenv("BIRDWOOD_BENCH_INSTALL"); folder && *folder)
        return folder;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path().parent_path() / "install").string();
}

std::string RegistryFile(const std::string& install)
{
    if (const char* file = std::getenv("BIRDWOOD_REGISTRY"); file && *file)
        return file;
    return (fs::path(install).parent_path() / "registry").string();
}

struct RunResult {
    bool ok = false;
    std::string output;
    double cpuSeconds = 0;
};

// Runs the install's holerun with the arguments and the extra environment, its standard
// output collected, its standard error dropped.
RunResult RunHolerun(const std::string& install, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment)
{
    RunResult result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    if (child == 0) {
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 2);
        close(out[0]);
        close(out[1]);
        if (chdir(install.c_str()) != 0)
            _exit(127);
        // "NAME=" unsets NAME: a run of the benchmark's own, whatever the caller has set.
        for (const std::string& entry : environment) {
            const size_t equals = entry.find('=');
            if (equals + 1 == entry.size())
                unsetenv(entry.substr(0, equals).c_str());
            else
                putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv;
        const std::string program = install + "/holerun";
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return result;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                        + ((usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::string Digest(const std::string& bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[48];
    std::snprintf(text, sizeof text, "output %016llx (%zu bytes)", static_cast<unsigned long long>(h), bytes.size());
    return text;
}

void Run(benchmark::State& state, const std::vector<std::string>& arguments, bool sound)
{
    const std::string install = InstallFolder();
    if (install.empty() || !fs::exists(install + "/holerun")) {
        state.SkipWithError("no sample install with holerun (make bench writes it)");
        return;
    }
    std::vector<std::string> environment = {"BIRDWOOD_HOST=null", "BIRDWOOD_CLOCK=virtual", "BIRDWOOD_NET_LOOPBACK=1",
                                            "BIRDWOOD_REGISTRY=" + RegistryFile(install), "BIRDWOOD_FRAMES=",
                                            "BIRDWOOD_FRAMES_EVERY=", "BIRDWOOD_INPUT="};
    const std::string wav = (fs::temp_directory_path() / ("birdwood-bench-" + std::to_string(getpid()) + ".wav")).string();
    environment.push_back(sound ? "BIRDWOOD_SOUND=" + wav : "BIRDWOOD_SOUND=");
    std::string label;
    double cpu = 0;
    for (auto _ : state) {
        const RunResult run = RunHolerun(install, arguments, environment);
        if (!run.ok) {
            state.SkipWithError("the run did not end well");
            break;
        }
        label = Digest(run.output);
        cpu += run.cpuSeconds;
    }
    std::error_code ignored;
    fs::remove(wav, ignored);
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.SetLabel(label);
}

const std::vector<std::string> FRONT_NINE = {"--game", "stroke", "--golfers", "0,15", "--nine", "1", "--fixed", "--seed", "1"};
const std::vector<std::string> TOUR_EVENT = {"--game", "tour", "--event", "0", "--golfers", "84", "--auto", "--seed", "1"};

void FrontNineUnseen(benchmark::State& state)
{
    Run(state, FRONT_NINE, false);
}
void FrontNineUnseenWithSound(benchmark::State& state)
{
    Run(state, FRONT_NINE, true);
}
void TourEventUnseen(benchmark::State& state)
{
    Run(state, TOUR_EVENT, false);
}

}  // namespace

BENCHMARK(FrontNineUnseen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(FrontNineUnseenWithSound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(TourEventUnseen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
