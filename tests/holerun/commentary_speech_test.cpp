// Nine holes with their sound in a WAV file and the effects silenced: every stretch of
// speech in it is the recording of a `comment` line, in the lines' order, and a second
// run prints and sounds the same. A phrase that the next remark cuts off is heard short or
// not at all, so it cannot be found whole; the other lines' recordings must all be there.
#include "tests/holerun/runner_processes.h"

#include "host/sound/wav_file.h"
#include "media/commentary/commentary.h"
#include "tests/fixtures/speech_wav.h"
#include "tools/sampledata/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class CommentarySpeech : public HolerunProcesses {};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The recordings a line may be heard as: its sample in each speech library of the install
// (the two voices, the course's own, the trophy's), each distinct recording once.
std::vector<std::vector<uint8_t>> Recordings(const std::string& root, const std::vector<std::string>& libraries,
                                             const std::string& line)
{
    std::vector<std::vector<uint8_t>> out;
    const long category = Value(line, "category"), phrase = Value(line, "phrase");
    if (category < 0 || category >= PHRASE_CATEGORY_EMPTY || phrase < 0)
        return out;
    const int sample = static_cast<int>(PhraseCategoryTable[category].first + phrase);
    for (const std::string& library : libraries) {
        std::vector<uint8_t> pcm = SpeechSamplePcm(root, library, sample);
        bool seen = pcm.empty();
        for (const auto& known : out)
            seen = seen || known == pcm;
        if (!seen)
            out.push_back(std::move(pcm));
    }
    return out;
}

struct Found {
    long frame = -1;
    long length = 0;
};

Found Earliest(const WavData& wav, const std::vector<std::vector<uint8_t>>& recordings, long from, long to)
{
    Found best;
    for (const auto& pcm : recordings) {
        const long at = FindRecording(wav, pcm, from, best.frame >= 0 ? best.frame : to);
        if (at >= 0)
            best = {at, static_cast<long>(pcm.size())};
    }
    return best;
}

}  // namespace

TEST_F(CommentarySpeech, NineHolesSoundNothingButTheirCommentLinesInOrder)
{
    UsePrivateInstall();
    SampleSettings settings;
    settings.optionWords[3] = 0;  // effects volume
    ASSERT_EQ(WriteSampleFile(install + "/DATA/OPTIONS.DEF", SampleSettingsBytes(settings)), 1);
    const std::string args = "--game stroke --golfers 0,15 --nine 1 --seed 11 --show --commentary";
    const std::string a = folder + "/a.wav", b = folder + "/b.wav";
    environment = "BIRDWOOD_SOUND='" + a + "'";
    const RunnerOutput first = Run(args, 600);
    environment = "BIRDWOOD_SOUND='" + b + "'";
    const RunnerOutput second = Run(args, 600);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_FALSE(first.lines.empty());
    EXPECT_EQ(first.lines.back(), "session over");
    EXPECT_EQ(first.output, second.output);
    EXPECT_TRUE(FileBytes(a) == FileBytes(b)) << "the two runs' sound differs";

    WavData wav;
    ASSERT_EQ(WavRead(a.c_str(), &wav), 1);
    const std::string root = install + "/";
    std::vector<std::string> libraries;
    for (const auto& entry : std::filesystem::directory_iterator(root + "SFX/COMM"))
        if (entry.path().extension() == ".DSL")
            libraries.push_back("SFX/COMM/" + entry.path().stem().string());
    ASSERT_FALSE(libraries.empty());

    const std::vector<std::string> lines = first.Starting("comment");
    ASSERT_GT(lines.size(), 20u) << first.output;
    std::vector<std::vector<std::vector<uint8_t>>> heardAs;
    for (const std::string& line : lines)
        heardAs.push_back(Recordings(root, libraries, line));

    // Each line where it is first heard after the one before; a line whose next line is
    // heard sooner was cut off.
    long cursor = 0, heard = 0;
    long missingLength = 0;  // frames of the recordings not heard whole
    std::vector<std::pair<long, long>> stretches;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(heardAs[i].empty()) << "no recording for " << lines[i];
        const Found at = Earliest(wav, heardAs[i], cursor, -1);
        const bool cutOff =
            at.frame < 0 || (i + 1 < lines.size() && Earliest(wav, heardAs[i + 1], cursor, at.frame).frame >= 0);
        if (cutOff) {
            missingLength += static_cast<long>(heardAs[i][0].size());
            std::printf("cut off: %s (whole at %ld, after %ld)\n", lines[i].c_str(), at.frame, cursor);
            continue;
        }
        ++heard;
        std::printf("heard at %.2f s: %s\n", static_cast<double>(at.frame) / wav.rate, lines[i].c_str());
        stretches.push_back({at.frame, at.frame + at.length});
        cursor = at.frame + 1;
    }
    std::printf("%zu comment lines, %ld heard whole, %zu frames of sound\n", lines.size(), heard,
                wav.channels < 2 ? wav.samples.size() : wav.samples.size() / 2);
    EXPECT_GE(heard * 10, static_cast<long>(lines.size()) * 9) << "too many lines not heard";

    // Outside the recordings found, only what the cut-off phrases can have left.
    long outside = 0, from = 0;
    for (const auto& [start, end] : stretches) {
        outside += LoudFrames(wav, from, start, 1024);
        from = std::max(from, end);
    }
    outside += LoudFrames(wav, from, 1L << 40, 1024);
    EXPECT_LE(outside, missingLength) << "sound outside the speech";
}
