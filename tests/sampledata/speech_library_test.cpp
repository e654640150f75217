// The sample speech: texts at the numbers the commentary says them, recordings made the
// way the streamer plays them, libraries the game's reader takes, and a library written
// again only when its voice or texts change.
#include "media/commentary/commentary.h"
#include "media/sound/sample_library.h"
#include "session/golfer_names.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/speech_wav.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/speech_library.h"
#include "tools/sampledata/speech_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds the texts from the commentary's own phrase table, so a category that moves there moves
// here too and the tests keep checking the numbers the game would ask for.
std::vector<std::string> Texts()
{
    uint32_t firsts[PHRASE_CATEGORY_COUNT];
    for (int c = 0; c < PHRASE_CATEGORY_COUNT; ++c)
        firsts[c] = PhraseCategoryTable[c].first;
    return VoiceLibraryTexts(firsts);
}

// Index into Texts() of a phrase: the category's first number plus the phrase's place in it,
// counted from 0.
uint32_t Sample(int category, int phrase)
{
    return PhraseCategoryTable[category].first + static_cast<uint32_t>(phrase);
}

bool HaveEspeak()
{
    // The shell's exit status is 0 only when the command is found; its output is thrown away to
    // keep the test log quiet.
    return std::system("command -v espeak-ng >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(SampleSpeechTexts, EveryNumberHasItsText)
{
    const std::vector<std::string> texts = Texts();
    // Stops the test on a wrong size, since the cases below index the list directly.
    ASSERT_EQ(texts.size(), 2000u);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_FALSE(texts[i].empty()) << i;
    // Each case names a category and a phrase within it. Categories 18 and 19 both speak names,
    // but the texts of 19 close with a full stop and those of 18 do not, so the same built-in name
    // is expected in two forms.
    struct {
        int category, phrase;
        std::string text;
    } const cases[] = {
        {1, 0, "Hardly a breath of wind."},
        {1, 2, "The wind is howling."},
        {4, 4, "We are at Birdwood Links."},  // course 1
        {4, 9, "We are at Willowbrook Park."},  // course 8
        {4, 7, "The invitational."},
        {2, 38, "A change of club."},
        {2, 51, "takes the driver."},   // the name comes first
        {2, 53, "The 3 wood for"},      // the name comes after
        {2, 45, "The 7 iron it is."},   // no name
        {6, 3, "four over."},
        {6, 9, "ten or more."},
        {8, 0, "and partner one up."},
        {8, 10, "still one down."},
        {14, 23, "still one down."},
        {14, 24, "still ten down."},
        {14, 43, "All square after eighteen."},
        {13, 17, "leads by six."},
        {18, 0, "Player one"},
        {19, 3, "Player four."},
        {18, 270, "Our player"},
        {18, BuiltInNamePhrase(0), BuiltInGolferNames[0]},
        {19, BuiltInNamePhrase(83), std::string(BuiltInGolferNames[83]) + "."},
        {37, 6, "Crowd waits."},
        {38, 1, "Pouring."},
        {41, 16, "Tapped in."},
        {42, 17, "Halved, hole eighteen."},
        {3, 0, "Spare, category 3."},
        {40, 10, "Spare, category 40."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts[Sample(c.category, c.phrase)], c.text) << c.category << " " << c.phrase;
}

TEST(SampleSpeechTexts, HoleIntroductionsFollowTheCourseList)
{
    for (const SampleCourse& course : SampleCourses()) {
        const std::vector<std::string> texts = CourseLibraryTexts(course);
        ASSERT_EQ(texts.size(), 18u) << course.entry.name;
        for (size_t hole = 0; hole < 18; ++hole) {
            if (course.entry.kind == 1) {
                EXPECT_EQ(texts[hole], "The practice ground.");
            } else if (course.entry.kind == 2) {
                EXPECT_EQ(texts[hole], "The target challenge.");
            } else {
                // A slot holds the hole's par and its length in yards; only courses of kinds other
                // than 1 and 2 have these checked.
                const auto [par, yards] = course.entry.slots[hole];
                // The hole and the par are spoken as words and the yards are left in digits. Holes
                // count from 0 here, hence the added 1.
                const std::string start = "Hole " + NumberWord(static_cast<int>(hole) + 1) + ". A par " +
                                          NumberWord(par) + " of " + std::to_string(yards) + " yards";
                // rfind with position 0 can match only at the very start, so this is a prefix
                // test. Whatever follows the yards is free, as long as the text ends in a full
                // stop.
                EXPECT_EQ(texts[hole].rfind(start, 0), 0u) << texts[hole] << " / " << start;
                EXPECT_EQ(texts[hole].back(), '.');
            }
        }
    }
}

TEST(SampleSpeechRecording, TrimmedToTheSpeechAndRaisedToNinetyPercent)
{
    // Output is unsigned 8-bit with silence at 128, and 90 % of 127 is 114.3. With a peak of
    // 20000, the sample 10000 becomes 128 + 57.15, or 185, -20000 becomes 128 - 114.3, or 14, and
    // 5000 becomes 128 + 28.6, or 157. The -200 near the end counts as quiet and is cut, while the
    // -3000 that opens the last case is kept.
    struct {
        std::vector<int16_t> speech;
        std::vector<uint8_t> pcm;
    } const cases[] = {
        {{}, {}},
        {{0, 50, -100, 0}, {}},  // only quiet: nothing
        // Quiet ends go; the peak (either sign) lands at 90 % of 127 from the middle.
        {{0, 100, 10000, -20000, 5000, -200, 0}, {185, 14, 157}},
        {{-3000, 30000}, {117, 242}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeechPcm8(c.speech), c.pcm);
}

TEST(SampleSpeechLibrary, SharedTextsShareTheirRecordingAndTheReaderTakesIt)
{
    TestInstall folder("speech-lib");
    const std::vector<std::vector<uint8_t>> recordings = {{128, 200, 60}, {10, 20, 30, 40}};
    // The last list gives the recording for each sample number: 0 and 2 use recording 1, and 1
    // uses recording 0. Swapping the order shows that the list is followed and not the order of
    // the recordings.
    const SpeechLibraryBytes bytes = BuildSpeechLibrary("T", recordings, {1, 0, 1});
    std::string error;
    ASSERT_TRUE(WriteBytes(folder.hdRoot + "SFX/COMM/T.DSL", bytes.library, &error)) << error;
    ASSERT_TRUE(WriteBytes(folder.hdRoot + "SFX/COMM/T.PCM", bytes.data, &error)) << error;
    int missing = 0;
    SampleLibrary* library = ReadSampleLibraryFile(folder.hdRoot.c_str(), "SFX\\COMM\\T", &missing, &error);
    ASSERT_NE(library, nullptr) << error;
    ASSERT_EQ(library->head.count, 3u);
    // Equal offsets mean that both entries point at the same bytes in the data file, so a repeated
    // text takes no extra space.
    EXPECT_EQ(library->table[0].offset, library->table[2].offset);
    EXPECT_NE(library->table[0].offset, library->table[1].offset);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(library->table[i].format.formatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(library->table[i].format.bitsPerSample, 8);
        EXPECT_EQ(library->table[i].format.channels, 1);
        EXPECT_EQ(library->table[i].format.samplesPerSec, 22050u);
    }
    FreeSampleLibraryFile(library);
    // Reads the samples back by path and name, independent of the library freed above, and expects
    // the swapped order.
    EXPECT_EQ(SpeechSamplePcm(folder.hdRoot, "SFX\\COMM\\T", 0), recordings[1]);
    EXPECT_EQ(SpeechSamplePcm(folder.hdRoot, "SFX\\COMM\\T", 1), recordings[0]);
}

TEST(SampleSpeechLibrary, WrittenAgainOnlyWhenItsVoiceOrTextsChange)
{
    if (!HaveEspeak())
        GTEST_SKIP() << "espeak-ng is not installed";
    TestInstall folder("speech-manifest");
    const std::string install = folder.folder + "/install";
    // The steps run in order on one library, each judged against what the step before left on
    // disk. The first finds nothing and writes, a repeat writes nothing, and a single changed
    // character or another voice is enough to write again.
    struct {
        const char* voice;
        std::vector<std::string> texts;
        bool written;
    } const steps[] = {
        {"en-gb", {"Hello.", "Tee off.", "Hello."}, true},
        {"en-gb", {"Hello.", "Tee off.", "Hello."}, false},
        {"en-gb", {"Hello.", "Tee off!", "Hello."}, true},
        {"en-us+f3", {"Hello.", "Tee off!", "Hello."}, true},
        {"en-us+f3", {"Hello.", "Tee off!", "Hello."}, false},
    };
    for (const auto& s : steps) {
        std::string error;
        bool written = false;
        ASSERT_TRUE(WriteSpeechLibrary(install, "TINY", s.voice, s.texts, &error, &written)) << error;
        EXPECT_EQ(written, s.written) << s.voice << " " << s.texts[1];
    }
    // Spoken, raised to nearly full scale, and the two numbers of one text share it.
    const std::vector<uint8_t> hello = SpeechSamplePcm(install + "/", "SFX/COMM/TINY", 0);
    // 2205 samples are a tenth of a second at 22050 a second, so an empty or clipped-off recording
    // fails here.
    ASSERT_GT(hello.size(), 2205u);
    const auto [low, high] = std::minmax_element(hello.begin(), hello.end());
    // 14 and 242 are 114 either side of the middle, 128. The peak may fall on either side, so
    // reaching one of them is enough.
    EXPECT_TRUE(*low <= 14 || *high >= 242) << int(*low) << " " << int(*high);
    EXPECT_EQ(SpeechSamplePcm(install + "/", "SFX/COMM/TINY", 2), hello);
    // A data file gone beside an unchanged manifest: the library is written again.
    fs::remove(install + "/SFX/COMM/TINY.PCM");
    std::string error;
    bool written = false;
    // Voice and texts equal those of the last step, so only the missing data file can cause the
    // writing.
    ASSERT_TRUE(WriteSpeechLibrary(install, "TINY", "en-us+f3", steps[4].texts, &error, &written)) << error;
    EXPECT_TRUE(written);
}

TEST(SampleSpeechLibrary, WithoutEspeakItStopsNamingThePackage)
{
    TestInstall folder("speech-missing");
    const char* path = std::getenv("PATH");
    // Copied before the change, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = path ? path : "";
    // With only the test's own folder on the search path, espeak-ng cannot be found even on a
    // machine that has it.
    setenv("PATH", folder.folder.c_str(), 1);
    std::string error;
    const bool ok = WriteSpeechLibrary(folder.folder, "NONE", "en-gb", {"Hello."}, &error);
    // Put back before the checks, so that later tests in this process find their programs again.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("apt-get install espeak-ng"), std::string::npos) << error;
    // A manifest left by a failed run could make the next one take the library as up to date, so
    // neither file may remain.
    EXPECT_FALSE(fs::exists(folder.folder + "/SFX/COMM/NONE.manifest"));
    EXPECT_FALSE(fs::exists(folder.folder + "/SFX/COMM/NONE.DSL"));
}
