/*
 * Turns lists of texts into speech libraries by running espeak-ng, and adds a trophy library with
 * applause. WriteSpeechLibrary drives the work: it compares a manifest with what is wanted, has
 * SpeakAll record each distinct text on several threads, and passes the recordings to
 * BuildSpeechLibrary for the final bytes. SpeakText runs one process and reads its WAV output from
 * a pipe; SpeechPcm8 trims that and brings it to 8 bits. A library's slots follow the order of its
 * texts, so reordering a list renumbers its samples.
 */
#include "tools/sampledata/speech_library.h"

#include "media/commentary/commentary.h"
#include "tools/sampledata/byte_fields.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/sound_files.h"
#include "tools/sampledata/sound_synthesis.h"
#include "tools/sampledata/speech_texts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that espeak-ng
// runs with the same environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* ESPEAK = "espeak-ng";
constexpr const char* MISSING_ESPEAK =
    "espeak-ng speaks the sample commentary and is not installed: apt-get install espeak-ng";
// Bumped whenever the way a recording is made changes, so old libraries are rewritten.
constexpr const char* MANIFEST_HEADER = "birdwood speech library 1";
// Below this the ends of a recording count as silence (of 32768).
constexpr int TRIM_LEVEL = 328;
// The loudest sample of a recording lands at 0.9 * 127, about 114 steps from the middle.
constexpr double PEAK_SHARE = 0.9;
constexpr int SPEAKERS = 4;

// Looks for the program the way a shell would, except that empty entries in PATH are skipped. An
// unset PATH counts as empty and finds nothing.
bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// The PCM of a RIFF file as espeak-ng writes it to a pipe (its sizes left unset): the
// bytes after the data chunk's header, to the end.
bool WavPayload(const std::vector<uint8_t>& file, std::vector<int16_t>* speech)
{
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    // Chunks start after the 12-byte RIFF head. With a plain 16-byte format chunk, "data" sits at
    // 36 and the samples begin at 44.
    size_t at = 12;
    bool pcm16 = false;
    while (at + 8 <= file.size()) {
        const uint32_t size = ReadU32(&file[at + 4]);
        if (std::memcmp(&file[at], "fmt ", 4) == 0 && at + 8 + 16 <= file.size()) {
            const uint16_t channels = ReadU16(&file[at + 10]);
            const uint32_t rate = ReadU32(&file[at + 12]);
            const uint16_t bits = ReadU16(&file[at + 22]);
            pcm16 = channels == 1 && rate == SPEECH_RATE && bits == 16;
        } else if (std::memcmp(&file[at], "data", 4) == 0) {
            // The format chunk has to come first and match mono, 16 bits and SPEECH_RATE, because
            // the samples are stored later without any conversion.
            if (!pcm16)
                return false;
            const size_t from = at + 8;
            // The chunk's own size is ignored here, and an odd last byte is dropped.
            const size_t count = (file.size() - from) / 2;
            speech->resize(count);
            for (size_t i = 0; i < count; ++i)
                (*speech)[i] = static_cast<int16_t>(ReadU16(&file[from + (2 * i)]));
            return true;
        }
        // Checked before moving on, so a size larger than what is left can't carry the position
        // past the file. The loop condition guarantees that the subtraction doesn't go below 0.
        if (size > file.size() - at - 8)
            return false;
        // RIFF pads chunks of odd size with one byte that the size doesn't count.
        at += 8 + size + (size & 1);
    }
    return false;
}

std::string DiskName(std::string windowsName)
{
    std::replace(windowsName.begin(), windowsName.end(), '\\', '/');
    return windowsName;
}

// Holds all that decides a library's contents: the method's version, the voice and the texts in
// slot order. A change in any of them makes the comparison fail and the library is rebuilt.
std::string Manifest(const std::string& voice, const std::vector<std::string>& texts)
{
    std::string m = std::string(MANIFEST_HEADER) + "\nvoice " + voice + "\n";
    for (const std::string& t : texts)
        m += t + "\n";
    return m;
}

// A file that can't be opened reads as an empty string, which never equals a manifest because each
// begins with the header.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

// Speaks every text on a few processes at once; false with the first failure.
bool SpeakAll(const std::string& voice, const std::vector<std::string>& texts,
              std::vector<std::vector<uint8_t>>* recordings, std::string* error)
{
    // Both lists get their full size before the threads start. Each thread then writes only to the
    // slots of the index it drew, so no lock is needed.
    recordings->assign(texts.size(), {});
    std::vector<std::string> errors(texts.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // The shared counter gives every text to exactly one thread. After a failure the others
        // finish the text they are on and take no more.
        for (size_t i = next++; i < texts.size() && !failed; i = next++) {
            std::vector<int16_t> speech;
            if (!SpeakText(voice, texts[i], &speech, &errors[i])) {
                failed = true;
                return;
            }
            (*recordings)[i] = SpeechPcm8(speech);
            if ((*recordings)[i].empty()) {
                errors[i] = "espeak-ng said nothing for \"" + texts[i] + "\"";
                failed = true;
            }
        }
    };
    std::vector<std::thread> speakers;
    for (int k = 0; k < SPEAKERS; ++k)
        speakers.emplace_back(work);
    for (std::thread& t : speakers)
        t.join();
    // Read after all threads have joined. The failure reported is the one earliest in the list,
    // not the earliest in time, and this relies on SpeakText setting a message whenever it returns
    // false.
    for (const std::string& e : errors)
        if (!e.empty()) {
            *error = e;
            return false;
        }
    return true;
}

}  // namespace

// Quiet ends are cut first, then the rest is scaled so that all recordings have about the same
// peak. With a peak of 20000, that sample becomes 114 + 128 = 242, -20000 becomes 14 and silence
// is 128. A recording that never reaches TRIM_LEVEL gives an empty result, which SpeakAll treats
// as a failure.
std::vector<uint8_t> SpeechPcm8(const std::vector<int16_t>& speech)
{
    size_t from = 0, to = speech.size();
    // Widened to int before abs, since -32768 has no positive counterpart in 16 bits.
    while (from < to && std::abs(static_cast<int>(speech[from])) < TRIM_LEVEL)
        ++from;
    while (to > from && std::abs(static_cast<int>(speech[to - 1])) < TRIM_LEVEL)
        --to;
    int peak = 0;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(speech[i])));
    std::vector<uint8_t> pcm;
    if (peak == 0)
        return pcm;
    const double scale = (PEAK_SHARE * 127.0) / peak;
    pcm.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        const long v = std::lround(speech[i] * scale) + 128;
        pcm.push_back(static_cast<uint8_t>(std::clamp(v, 0L, 255L)));
    }
    return pcm;
}

bool SpeakText(const std::string& voice, const std::string& text, std::vector<int16_t>* speech, std::string* error)
{
    // Checked up front so that a missing program gives the message with the install command.
    if (!OnPath(ESPEAK)) {
        *error = MISSING_ESPEAK;
        return false;
    }
    int out[2];
    if (pipe(out) != 0) {
        *error = std::string("cannot run espeak-ng: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: the pipe's write end must become its standard output
    // before the original descriptors are closed. Its error output is discarded.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The text is one argument: no shell sees it.
    std::vector<std::string> args = {ESPEAK, "-v", voice, "--stdout", "--", text};
    // The pointers refer to the strings in args, which must stay unchanged until the spawn. The
    // "--" ends the options, so a text that starts with a dash is still spoken.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, ESPEAK, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end, or the read loop below would never see the end
    // of the pipe.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        *error = spawned == ENOENT ? MISSING_ESPEAK : std::string("cannot run espeak-ng: ") + std::strerror(spawned);
        return false;
    }
    std::vector<uint8_t> file;
    uint8_t block[65536];
    // The output is read to its end before waiting for the process. The other way round, a
    // recording larger than the pipe's buffer would block the child while the parent waits for it
    // to exit.
    for (;;) {
        const ssize_t n = read(out[0], block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        file.insert(file.end(), block, block + n);
    }
    close(out[0]);
    int status = 0;
    // Collects the child's exit status and leaves no zombie behind; a wait interrupted by a signal
    // is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !WavPayload(file, speech)) {
        *error = "espeak-ng -v " + voice + " failed on \"" + text + "\"";
        return false;
    }
    return true;
}

// Stores each recording once and lets several slots point to it. Recordings of 5000 and 3000 bytes
// with recordOf 0, 1, 0 make 8000 bytes of data and three records at offsets 0, 5000 and 0. Each
// number in recordOf must be a valid index into recordings, as it isn't checked.
SpeechLibraryBytes BuildSpeechLibrary(const std::string& name, const std::vector<std::vector<uint8_t>>& recordings,
                                      const std::vector<uint32_t>& recordOf)
{
    SpeechLibraryBytes out;
    std::vector<SampleEntry> placed;
    for (const std::vector<uint8_t>& pcm : recordings)
        placed.push_back(AppendSample(out.data, pcm, 8, SPEECH_RATE, 0xE0));
    std::vector<SampleEntry> entries;
    entries.reserve(recordOf.size());
    for (uint32_t r : recordOf)
        entries.push_back(placed[r]);
    // Must name the same file that the callers write as the library's ".PCM".
    out.library = SampleLibraryFileBytes(entries, "SFX\\COMM\\" + name + ".PCM");
    return out;
}

bool WriteSpeechLibrary(const std::string& installFolder, const std::string& name, const std::string& voice,
                        const std::vector<std::string>& texts, std::string* error, bool* written)
{
    if (written)
        *written = false;
    const std::string base = installFolder + "/SFX/COMM/" + name;
    const std::string manifestPath = base + ".manifest";
    const std::string manifest = Manifest(voice, texts);
    // The manifest alone isn't enough: if either file has been deleted, the library is made again.
    if (fs::exists(base + ".DSL") && fs::exists(base + ".PCM") && ReadText(manifestPath) == manifest)
        return true;
    // The distinct texts, each spoken once.
    std::vector<std::string> distinct;
    std::map<std::string, uint32_t> index;
    std::vector<uint32_t> recordOf;
    for (const std::string& t : texts) {
        // The number offered is the place the text would take in distinct; if the text is already
        // known, emplace keeps the old number. The texts a, b, a give two recordings and recordOf
        // 0, 1, 0.
        auto [it, added] = index.emplace(t, static_cast<uint32_t>(distinct.size()));
        if (added)
            distinct.push_back(t);
        recordOf.push_back(it->second);
    }
    std::vector<std::vector<uint8_t>> recordings;
    // All speaking is done before any file is touched, so a failure here leaves the previous
    // library as it was.
    if (!SpeakAll(voice, distinct, &recordings, error))
        return false;
    const SpeechLibraryBytes bytes = BuildSpeechLibrary(name, recordings, recordOf);
    // The manifest goes last: a run broken off midway is done again.
    std::error_code ignored;
    // An old manifest must not stand beside half-written files: if the texts were later changed
    // back, it would match and the broken library would be kept.
    fs::remove(manifestPath, ignored);
    if (!WriteBytes(base + ".PCM", bytes.data, error) || !WriteBytes(base + ".DSL", bytes.library, error) ||
        !WriteBytes(manifestPath, std::vector<uint8_t>(manifest.begin(), manifest.end()), error))
        return false;
    if (written)
        *written = true;
    return true;
}

bool WriteSampleSpeech(const std::string& installFolder, std::string* error)
{
    uint32_t firsts[PHRASE_CATEGORY_COUNT];
    for (int c = 0; c < PHRASE_CATEGORY_COUNT; ++c)
        firsts[c] = PhraseCategoryTable[c].first;
    // Both voices speak the same list, so a slot number means the same phrase in either library.
    const std::vector<std::string> voiceTexts = VoiceLibraryTexts(firsts);
    if (!WriteSpeechLibrary(installFolder, "VOXONE", "en-gb", voiceTexts, error) ||
        !WriteSpeechLibrary(installFolder, "VOXTWO", "en-us+f3", voiceTexts, error))
        return false;
    std::set<std::string> folders;
    for (const SampleCourse& course : SampleCourses()) {
        const std::string folder = DiskName(course.entry.folder);
        // For courses that share a folder, the library holds the texts of the first one.
        if (folders.insert(folder).second &&
            !WriteSpeechLibrary(installFolder, folder, "en-gb", CourseLibraryTexts(course), error))
            return false;
    }
    // The trophy's one sample: the crowd's applause, no speech.
    const std::string base = installFolder + "/SFX/COMM/Trophy";
    // Rendered at SPEECH_RATE and 8 bits because BuildSpeechLibrary describes every recording that
    // way. It needs no espeak-ng and no manifest, so it is simply written on each run.
    const std::vector<uint8_t> applause = WavePcm(GlobalSound(26, SPEECH_RATE), 8);
    const SpeechLibraryBytes trophy = BuildSpeechLibrary("Trophy", {applause}, {0});
    return WriteBytes(base + ".PCM", trophy.data, error) && WriteBytes(base + ".DSL", trophy.library, error);
}
