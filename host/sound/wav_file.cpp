#include "host/sound/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace {

void Put32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The data size a RIFF file can carry; longer runs keep the size at its limit.
uint32_t DataBytes(const WavWriter& wav)
{
    const uint64_t bytes = wav.frames * 4;
    const uint64_t limit = 0xFFFFFFFFull - WAV_HEADER_BYTES;
    return static_cast<uint32_t>(bytes < limit ? bytes : limit);
}

// The bytes of the file this writer has written: the header and every frame.
uint64_t WrittenBytes(const WavWriter& wav)
{
    return WAV_HEADER_BYTES + (wav.frames * 4);
}

// Drops whatever an earlier file of that name held past the sound just written. An
// earlier file is written over in place and only cut to length at the close: the pages
// it holds are used again, where emptying it first would free them all and take new
// ones for every write, a good part of what writing the tens of megabytes of a run's
// sound costs (and ext4 writes out whole a file emptied and written again when it
// closes). Meanwhile the header's sizes mark where the new sound ends. A device or a
// pipe holds nothing to drop.
bool CutToLength(std::FILE* file, uint64_t bytes)
{
    struct stat st;
    if (fstat(fileno(file), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) <= bytes)
        return true;
    return ftruncate(fileno(file), static_cast<off_t>(bytes)) == 0;
}

void Fail(WavWriter* wav)
{
    if (!wav->failed)
        std::fprintf(stderr, "birdwood: the sound file cannot be written: %s\n", std::strerror(errno));
    wav->failed = 1;
}

}  // namespace

int WavCreate(WavWriter* wav, const char* path, uint32_t rate, std::string& error)
{
    *wav = WavWriter{};
    // Opened without emptying it: what it held past the new sound is dropped at the close.
    const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    std::FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return 0;
    }
    // A frame's mix is a few kilobytes: written in larger pieces. The buffer is given, as
    // without one the C library keeps to the file system's block (4 KB here), whatever
    // size is asked.
    wav->buffer.resize(WAV_BUFFER_BYTES);
    (void)std::setvbuf(file, wav->buffer.data(), _IOFBF, wav->buffer.size());
    uint8_t header[WAV_HEADER_BYTES];
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, WAV_HEADER_BYTES - 8);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);
    Put16(header + 22, 2);
    Put32(header + 24, rate);
    Put32(header + 28, rate * 4);
    Put16(header + 32, 4);
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, 0);
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header || std::fflush(file) != 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        std::fclose(file);
        return 0;
    }
    wav->file = file;
    wav->rate = rate;
    return 1;
}

void WavAppend(WavWriter* wav, const int16_t* stereo, uint32_t frames)
{
    if (!wav->file || wav->failed || frames == 0)
        return;
    // The file stands at the sound's end between calls: WavUpdateSizes goes back there.
    const size_t bytes = static_cast<size_t>(frames) * 4;
    const void* from = stereo;
    // The file is little-endian: on such a machine the samples are already its bytes, and
    // go once into the file's buffer; elsewhere they are turned round first.
    if constexpr (std::endian::native != std::endian::little) {
        wav->scratch.resize(bytes);
        for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i)
            Put16(wav->scratch.data() + (2 * i), static_cast<uint16_t>(stereo[i]));
        from = wav->scratch.data();
    }
    if (std::fwrite(from, 1, bytes, wav->file) != bytes)
        Fail(wav);
    else
        wav->frames += frames;
}

void WavUpdateSizes(WavWriter* wav)
{
    if (!wav->file || wav->failed)
        return;
    uint8_t size[4];
    const uint32_t data = DataBytes(*wav);
    Put32(size, data + WAV_HEADER_BYTES - 8);
    bool ok = std::fseek(wav->file, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, wav->file) == 4;
    Put32(size, data);
    ok = ok && std::fseek(wav->file, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, wav->file) == 4;
    // Back to the end of the sound, which is not the file's end while an earlier file's
    // bytes lie past it.
    ok = ok && std::fseek(wav->file, static_cast<long>(WrittenBytes(*wav)), SEEK_SET) == 0 && std::fflush(wav->file) == 0;
    if (!ok)
        Fail(wav);
}

void WavUpdateSizesIfDue(WavWriter* wav, uint64_t nowMs)
{
    if (!wav->file || wav->failed)
        return;
    if (!wav->timing) {
        wav->timing = 1;
        wav->sizesAtMs = nowMs;
        return;
    }
    if (nowMs - wav->sizesAtMs < WAV_SIZES_EVERY_MS)
        return;
    wav->sizesAtMs = nowMs;
    WavUpdateSizes(wav);
}

void WavClose(WavWriter* wav)
{
    if (!wav->file)
        return;
    WavUpdateSizes(wav);
    // Cut even after a failed write: frames counts only whole writes, and an earlier
    // file's bytes past them are never this run's sound. What the buffer still holds goes
    // out first, so that the close cannot write past the cut.
    if (wav->failed)
        (void)std::fflush(wav->file);
    if (!CutToLength(wav->file, WrittenBytes(*wav)))
        Fail(wav);
    if (std::fclose(wav->file) != 0)
        Fail(wav);
    wav->file = nullptr;
}

int WavRead(const char* path, WavData* data)
{
    *data = WavData{};
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return 0;
    size_t at = 12;
    int haveFormat = 0;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Get32(bytes.data() + at + 4);
        const uint8_t* body = bytes.data() + at + 8;
        const size_t room = bytes.size() - (at + 8);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (size < 16 || room < 16 || Get16(body) != 1 || Get16(body + 14) != 16)
                return 0;
            data->channels = Get16(body + 2);
            data->rate = Get32(body + 4);
            haveFormat = data->channels > 0;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!haveFormat || size > room)
                return 0;
            data->samples.resize(size / 2);
            for (size_t i = 0; i < data->samples.size(); ++i)
                data->samples[i] = static_cast<int16_t>(Get16(body + (2 * i)));
            return 1;
        }
        if (size > room)
            return 0;
        at += 8 + size + (size & 1);
    }
    return 0;
}
