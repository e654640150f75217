/*
 * Renders the synthesised sounds to PCM and writes them as pairs of a library and a data file. For
 * each pair a data buffer grows through AppendSample, and the records it returns are kept in index
 * order, since the library stores them in just that order. WriteLibrary then saves the records
 * together with the data file's name. The course libraries differ: their data file is written
 * once, and each course folder gets a small library whose records point into it. The first write
 * that fails ends the run and leaves the files written before it in place.
 */
#include "tools/sampledata/sound_files.h"

#include "tools/sampledata/byte_fields.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/sample_courses.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr uint32_t RATE = 22050;
constexpr uint32_t LOW_RATE = 11025;

// The two names follow different rules: name is a path on this disk with forward slashes and no
// extension, dataName is stored inside the library with backslashes.
bool WriteLibrary(const std::string& root, const std::string& name, const std::vector<SampleEntry>& entries,
                  const std::string& dataName, std::string* error)
{
    return WriteBytes(root + name + ".DSL", SampleLibraryFileBytes(entries, dataName), error);
}

std::string DiskName(std::string windowsName)
{
    std::replace(windowsName.begin(), windowsName.end(), '\\', '/');
    return windowsName;
}

// Expects the folder as DiskName returns it and compares it exactly, so a folder in other letter
// case falls through to the wood pigeon.
CourseBird BirdOf(const std::string& folder)
{
    if (folder == "HERON" || folder == "SALTMRSH")
        return CourseBird::GULL;
    if (folder == "KESTREL")
        return CourseBird::SKYLARK;
    return CourseBird::WOOD_PIGEON;
}

}  // namespace

// Records are 54 bytes each after a 12-byte head, and the name follows the last one. Four records
// and the name "SFX\MENU.SMP" take 12 + 216 + 12 + 1 = 241 bytes, with the name at 228. The buffer
// starts zeroed, so fields not set here read as 0 and the last byte ends the name.
std::vector<uint8_t> SampleLibraryFileBytes(const std::vector<SampleEntry>& entries, const std::string& dataName)
{
    std::vector<uint8_t> b(12 + (54 * entries.size()) + dataName.size() + 1, 0);
    Put32(b, 0, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const SampleEntry& e = entries[i];
        const size_t at = 12 + (54 * i);
        // Bytes per frame: 16-bit mono gives 2, and with it 22050 * 2 = 44100 bytes a second
        // below.
        const uint16_t align = static_cast<uint16_t>((e.channels * e.bits) / 8);
        Put32(b, at + 4, e.offset);
        Put32(b, at + 8, e.descSize);
        Put32(b, at + 12, e.flags);
        Put32(b, at + 16, e.bytes);
        Put16(b, at + 28, 1);
        Put16(b, at + 30, e.channels);
        Put32(b, at + 32, e.rate);
        Put32(b, at + 36, e.rate * align);
        Put16(b, at + 40, align);
        Put16(b, at + 42, e.bits);
    }
    std::copy(dataName.begin(), dataName.end(), b.begin() + static_cast<long>(12 + (54 * entries.size())));
    return b;
}

// Clamps before scaling, so a wave that goes past full level is cut off instead of wrapping round.
// A value of 0.5 becomes 16384: bytes 00 40 at 16 bits, or 64 + 128 = 192 at 8 bits. Any width
// other than 8 is written as 16-bit.
std::vector<uint8_t> WavePcm(const Wave& wave, uint16_t bits)
{
    std::vector<uint8_t> pcm;
    pcm.reserve(wave.size() * (bits / 8));
    for (float v : wave) {
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        if (bits == 8) {
            pcm.push_back(static_cast<uint8_t>(std::clamp((s >> 8) + 128, 0L, 255L)));
        } else {
            pcm.push_back(static_cast<uint8_t>(s & 0xFF));
            pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
        }
    }
    return pcm;
}

SampleEntry AppendSample(std::vector<uint8_t>& data, const std::vector<uint8_t>& pcm, uint16_t bits, uint32_t rate,
                         uint32_t flags)
{
    SampleEntry e;
    // Must be taken before the insert below: the old end of the data is where this sample starts.
    e.offset = static_cast<uint32_t>(data.size());
    e.bytes = static_cast<uint32_t>(pcm.size());
    e.bits = bits;
    e.rate = rate;
    e.flags = flags;
    data.insert(data.end(), pcm.begin(), pcm.end());
    return e;
}

bool WriteSampleSounds(const std::string& installFolder, std::string* error)
{
    const std::string root = installFolder + "/";
    {
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        for (int i = 0; i < 4; ++i)
            entries.push_back(AppendSample(data, WavePcm(MenuSound(i, RATE), 8), 8, RATE));
        if (!WriteLibrary(root, "SFX/MENU", entries, "SFX\\MENU.SMP", error) ||
            !WriteBytes(root + "SFX/MENU.SMP", data, error))
            return false;
    }
    {
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        for (int i = 0; i < 2; ++i)
            entries.push_back(AppendSample(data, WavePcm(FrontEndSound(i, RATE), 16), 16, RATE));
        if (!WriteLibrary(root, "SFX/FeLOCAL", entries, "SFX\\FeLOCAL.SMP", error) ||
            !WriteBytes(root + "SFX/FeLOCAL.SMP", data, error))
            return false;
    }
    {
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        for (int i = 0; i < 43; ++i)
            entries.push_back(AppendSample(data, WavePcm(GlobalSound(i, RATE), 16), 16, RATE));
        if (!WriteLibrary(root, "SFX/GLOBAL", entries, "SFX\\GLOBAL.SMP", error) ||
            !WriteBytes(root + "SFX/GLOBAL.SMP", data, error))
            return false;
    }
    {
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries = {AppendSample(data, WavePcm(SceneChime(LOW_RATE), 16), 16, LOW_RATE)};
        if (!WriteLibrary(root, "SFX/SCENE", entries, "SFX\\SCENE.SMP", error) ||
            !WriteBytes(root + "SFX/SCENE.SMP", data, error))
            return false;
    }
    // The course libraries share one data file: the common sounds once, then each bird.
    std::vector<uint8_t> data;
    // Slot 3 holds a bird here too, so that the later sounds keep their indices; each course
    // library replaces that record with its own bird's.
    std::vector<SampleEntry> common;
    for (int i = 0; i < 8; ++i) {
        const uint32_t rate = i == 7 ? LOW_RATE : RATE;
        common.push_back(AppendSample(data, WavePcm(AmbientSound(i, CourseBird::WOOD_PIGEON, rate), 16), 16, rate));
    }
    // The order must match the values of CourseBird, because birdEntries is indexed by the enum
    // further down.
    const CourseBird birds[] = {CourseBird::GULL, CourseBird::SKYLARK, CourseBird::WOOD_PIGEON};
    SampleEntry birdEntries[3];
    for (int b = 0; b < 3; ++b)
        birdEntries[b] = AppendSample(data, WavePcm(AmbientSound(3, birds[b], RATE), 16), 16, RATE);
    if (!WriteBytes(root + "SFX/AMBSFX.SMP", data, error))
        return false;
    std::set<std::string> written;
    for (const SampleCourse& course : SampleCourses()) {
        const std::string folder = DiskName(course.entry.folder);
        // Courses can share a folder; the library is written for the first of them and the others
        // are skipped.
        if (!written.insert(folder).second)
            continue;
        std::vector<SampleEntry> entries = common;
        entries[3] = birdEntries[static_cast<int>(BirdOf(folder))];
        if (!WriteLibrary(root, folder + "/AMBSFX", entries, "SFX\\AMBSFX.SMP", error))
            return false;
    }
    return true;
}
