/*
 * Plays numbered samples from a speech library on disk, one after another, through one looping
 * sound buffer that a timer keeps filled. Opening a library hands the reading to a worker;
 * QueueSpeech puts sample numbers in a ring, and the timer tick starts the entry at the read
 * index, feeds it chunk by chunk and moves on when its time is up. Closing and stopping set a flag
 * that keeps new ticks out, then wait for a running tick to leave before they touch anything it
 * uses. A closed library may stay in memory, keyed by path and file stamps, which spares reading
 * it again.
 */
#include "media/commentary/speech_streamer.h"

#include "host/system/clock.h"
#include "host/system/files.h"
#include "host/sound/sound.h"
#include "host/system/timers.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// How far writing runs ahead of playing; a tick may come late by less than this before old bytes
// are heard.
constexpr uint32_t LEAD_IN_CHUNKS = 6;
constexpr uint32_t LEAD_IN_BYTES = LEAD_IN_CHUNKS * SPEECH_CHUNK_BYTES;  // 600 ms
constexpr uint32_t QUEUE_WAIT_MS = 60000;
// SPEECH_IN_TIMER is in the mask too, so a tick that comes while another still runs returns at
// once.
constexpr uint8_t HOLDS_TIMER_OUT = SPEECH_LOADING | SPEECH_CLOSING | SPEECH_STOPPING | SPEECH_IN_TIMER;

// REFUSED (sound or speech off) leaves the entry queued for the next tick, FAILED makes the tick
// drop it, and STARTED leaves it at the read index until it has played.
enum class Start { REFUSED, FAILED, STARTED };

// Libraries closed whole, with the stamps of their two files when they were read: the
// last few a game switches between (two commentators, the course's introductions).
constexpr size_t KEPT_LIBRARIES = 4;

struct KeptLibrary {
    SampleLibrary* library;
    std::string path;  // of the .DSL file
    HostFileStamp libraryStamp;
    HostFileStamp dataStamp;
};

}  // namespace

// The loader and the main thread both reach it: one lock.
struct KeptSpeechLibraries {
    std::mutex lock;
    std::vector<KeptLibrary> libraries;  // the last closed last
    // The stamps of the open library's files as they stood when it was read; unset when
    // they could not be had (then it is not kept).
    bool openStamped = false;
    HostFileStamp openLibrary;
    HostFileStamp openData;
};

namespace {

// The kept library of that path, taken out, when both its files still stand as they
// were; its stamps become the open library's.
SampleLibrary* TakeKept(SpeechStreamer* s, const std::string& path)
{
    if (!s->kept)
        return nullptr;
    std::lock_guard<std::mutex> hold(s->kept->lock);
    std::vector<KeptLibrary>& kept = s->kept->libraries;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].path != path)
            continue;
        HostFileStamp library, data;
        SampleLibrary* found = nullptr;
        if (HostSettledFileStamp(path.c_str(), &library) && library == kept[i].libraryStamp
            && HostSettledFileStamp(kept[i].library->dataPath, &data) && data == kept[i].dataStamp) {
            found = kept[i].library;
            s->kept->openStamped = true;
            s->kept->openLibrary = library;
            s->kept->openData = data;
        } else
            FreeSampleLibraryFile(kept[i].library);
        // The entry leaves the list on a match and on a changed stamp alike, so a library belongs
        // to the list or to the streamer, not to both. After a changed stamp the null result makes
        // the loader read the files afresh.
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        return found;
    }
    return nullptr;
}

// Notes the stamps of a library just read: taken before the read and found the same after
// it, so that they are the stamps of what was read.
void NoteReadStamps(SpeechStreamer* s, const SampleLibrary* library, bool before, const HostFileStamp& libraryBefore,
                    const std::string& path)
{
    if (!s->kept)
        return;
    HostFileStamp libraryAfter, data;
    // The data file's path comes from the library just read, so its stamp can only be taken now.
    // If one step fails, or the library is null, nothing is stamped and closing frees the library.
    const bool stamped = library && before && HostSettledFileStamp(path.c_str(), &libraryAfter)
                         && libraryAfter == libraryBefore && HostSettledFileStamp(library->dataPath, &data);
    std::lock_guard<std::mutex> hold(s->kept->lock);
    s->kept->openStamped = stamped;
    s->kept->openLibrary = libraryBefore;
    s->kept->openData = data;
}

// Keeps a library being closed when its files had stamps as it was read, else frees it.
void KeepOrFree(SpeechStreamer* s, SampleLibrary* library, const char* path)
{
    if (!library)
        return;
    if (!s->kept || !path[0]) {
        FreeSampleLibraryFile(library);
        return;
    }
    std::lock_guard<std::mutex> hold(s->kept->lock);
    const bool stamped = s->kept->openStamped;
    // Cleared once used, so that these stamps are not credited to a later library.
    s->kept->openStamped = false;
    if (!stamped) {
        FreeSampleLibraryFile(library);
        return;
    }
    const HostFileStamp libraryStamp = s->kept->openLibrary;
    const HostFileStamp dataStamp = s->kept->openData;
    std::vector<KeptLibrary>& kept = s->kept->libraries;
    // A path stands in the list once at most; dropping its older copy first can also spare another
    // library the eviction below.
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->path == path) {
            FreeSampleLibraryFile(it->library);
            kept.erase(it);
            break;
        }
    }
    // The front is the one closed longest ago: with A, B, C and D kept, closing E frees A.
    if (kept.size() == KEPT_LIBRARIES) {
        FreeSampleLibraryFile(kept.front().library);
        kept.erase(kept.begin());
    }
    kept.push_back(KeptLibrary{library, path, libraryStamp, dataStamp});
}

// Takes no lock and deletes the lock with the list, so the loader must have been joined before.
void FreeKept(SpeechStreamer* s)
{
    if (!s->kept)
        return;
    for (KeptLibrary& k : s->kept->libraries)
        FreeSampleLibraryFile(k.library);
    delete s->kept;
    s->kept = nullptr;
}

// Speech libraries open under the commentary root; the name for the loader beside the path.
struct LoaderJob {
    SpeechStreamer* streamer;
    char name[256];
    std::string path;  // root + name + ".DSL"
};

SpeechStreamer* Streamer()
{
    return TheSoundSystem ? TheSoundSystem->speech : nullptr;
}

bool SoundOn()
{
    return TheSoundSystem && (TheSoundSystem->flags.load() & SOUND_FLAG_SOUND);
}

// Unsigned 8-bit PCM rests at its midpoint, 0x80, where a zero byte would be full negative swing;
// signed 16-bit PCM rests at 0.
uint8_t SilenceOf(const SampleRecord* r)
{
    return (r && r->format.bitsPerSample == 8) ? 0x80 : 0;
}

// Must not wait for SPEECH_IN_TIMER from within the tick, which would then wait for itself. The
// acquire pairs with the loader's release, so its library and file are visible once SPEECH_LOADING
// is clear.
void WaitClear(const SpeechStreamer* s, uint8_t bits)
{
    while (s->flags.load(std::memory_order_acquire) & bits)
        HostSleep(1);
}

bool FillSilence(SpeechStreamer* s, uint8_t silence)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    HostSoundBuffer* b = s->buffer;
    if (CallRetryingLost(b, [&] { return HostLockSoundBuffer(b, 0, SPEECH_BUFFER_BYTES, &p1, &n1, &p2, &n2, 0); }) !=
        DS_OK)
        return false;
    std::memset(p1, silence, n1);
    if (p2)
        std::memset(p2, silence, n2);
    (void)HostUnlockSoundBuffer(b, p1, n1, p2, n2);
    return true;
}

// The next chunk of the sample into the chunk buffer; false after a read error.
bool ReadChunk(SpeechStreamer* s)
{
    const SampleRecord* r = s->current.load();
    const uint32_t length = r->desc.bufferBytes;
    const uint8_t silence = SilenceOf(r);
    // Past the sample's end the stream goes on with silence, since the looping buffer would
    // otherwise repeat old sound until the tick stops it.
    if (s->bytesRead >= length) {
        std::memset(s->chunk, silence, SPEECH_CHUNK_BYTES);
    } else {
        const uint32_t wanted = std::min(SPEECH_CHUNK_BYTES, length - s->bytesRead);
        // A short read inside the sample is a read error, never stale bytes.
        if (!s->dataFile || std::fread(s->chunk, 1, wanted, s->dataFile) != wanted)
            return false;
        if (wanted < SPEECH_CHUNK_BYTES)
            std::memset(s->chunk + wanted, silence, SPEECH_CHUNK_BYTES - wanted);
    }
    s->lastRead = SPEECH_CHUNK_BYTES;
    // Counts a whole chunk even after a partial read, so that write offsets and time sums stay in
    // whole chunks: with 2205-byte chunks a 5000-byte sample takes three reads and leaves 6615
    // here.
    s->bytesRead += SPEECH_CHUNK_BYTES;
    return true;
}

// The chunk in hand at bytes read mod the buffer: one chunk after its natural place.
void WriteChunk(SpeechStreamer* s)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    HostSoundBuffer* b = s->buffer;
    const uint32_t at = s->bytesRead % SPEECH_BUFFER_BYTES;
    if (CallRetryingLost(b, [&] { return HostLockSoundBuffer(b, at, s->lastRead, &p1, &n1, &p2, &n2, 0); }) != DS_OK)
        return;
    // A chunk that crosses the buffer's end is locked as two regions, the second at the buffer's
    // start.
    std::memcpy(p1, s->chunk, n1);
    if (p2)
        std::memcpy(p2, s->chunk + n1, n2);
    (void)HostUnlockSoundBuffer(b, p1, n1, p2, n2);
}

// Called from the tick alone, so SPEECH_IN_TIMER guards the file, the chunk and the byte count
// while it works.
Start StartSample(SpeechStreamer* s, uint32_t n)
{
    if (!TheSoundSystem || !SoundOn() || !(s->flags.load() & SPEECH_ENABLED))
        return Start::REFUSED;
    SampleLibrary* library = s->library.load(std::memory_order_acquire);
    if (!library || n >= library->head.count || !s->buffer)
        return Start::FAILED;
    const SampleRecord* r = &library->table[n];
    // An empty slot plays nothing: dropped like a number past the count.
    if (r->desc.bufferBytes == 0)
        return Start::FAILED;
    s->state.store(SPEECH_STARTING);
    s->current.store(r);
    s->bytesRead = 0;
    bool ok = FillSilence(s, SilenceOf(r)) && s->dataFile &&
              std::fseek(s->dataFile, static_cast<long>(r->offset), SEEK_SET) == 0;
    // The first read already leaves bytesRead at one chunk, so the sample begins one chunk into
    // the buffer, after silence; the tick adds that chunk to the playing time.
    for (uint32_t k = 0; ok && k < LEAD_IN_CHUNKS; ++k) {
        ok = ReadChunk(s);
        if (ok)
            WriteChunk(s);
    }
    // This chunk is read but not yet written, because the tick writes the chunk in hand before it
    // reads the next. Without a timer nothing would refill the buffer, so the start fails.
    ok = ok && ReadChunk(s) && s->timer;
    if (ok) {
        SetBufferVolumePan(s->buffer, s->volume.load(), s->pan.load());
        HostSoundBuffer* b = s->buffer;
        (void)CallRetryingLost(b, [&] { return HostSetSoundPosition(b, 0); });
        ok = CallRetryingLost(b, [&] { return HostPlaySoundBuffer(b, DSBPLAY_LOOPING); }) == DS_OK;
    }
    if (!ok) {
        (void)HostStopSoundBuffer(s->buffer);
        s->state.store(SPEECH_IDLE);
        return Start::FAILED;
    }
    // The tick reckons from this time, not from the buffer's play position, when to write and when
    // to stop.
    s->startTick = HostTickCount();
    s->state.store(SPEECH_PLAYING);
    return Start::STARTED;
}

void Advance(std::atomic<uint32_t>& index)
{
    index.store((index.load() + 1) % SPEECH_QUEUE_SIZE);
}

// Blocks until the worker has ended, then clears the handle so that the same worker is not joined
// twice.
void JoinLoader(SpeechStreamer* s)
{
    HostJoinWorker(s->loader);
    s->loader = nullptr;
}

// Runs on the worker while SPEECH_LOADING holds the tick out. On failure it publishes a null
// library and still clears the flag, so waiting threads go on.
void Loader(void* user)
{
    auto* job = static_cast<LoaderJob*>(user);
    SpeechStreamer* s = job->streamer;
    int missing = 0;
    std::string error;
    // A kept library passed the checks below when it was read.
    SampleLibrary* library = TakeKept(s, job->path);
    const bool kept = library != nullptr;
    HostFileStamp stampBefore;
    const bool stampedBefore = !kept && HostSettledFileStamp(job->path.c_str(), &stampBefore);
    if (!kept)
        library = ReadSampleLibraryFile(GetDataRoot(DATA_COMM), job->name, &missing, &error);
    // Only PCM of 8 or 16 bits streams; an empty slot has no format to check.
    for (uint32_t i = 0; !kept && library && i < library->head.count; ++i) {
        const HostWaveFormat& f = library->table[i].format;
        if (library->table[i].desc.bufferBytes == 0)
            continue;
        if (f.formatTag != WAVE_FORMAT_PCM || (f.bitsPerSample != 8 && f.bitsPerSample != 16)) {
            // One unsuitable slot rejects the whole library; the null pointer also ends the loop.
            FreeSampleLibraryFile(library);
            library = nullptr;
        }
    }
    std::FILE* data = library ? HostOpenFile(library->dataPath, "rb") : nullptr;
    if (library && !data) {
        FreeSampleLibraryFile(library);
        library = nullptr;
    }
    if (!kept)
        NoteReadStamps(s, library, stampedBefore, stampBefore, job->path);
    // Set before the library and the flag are released, so a thread that sees the flag cleared
    // finds file and library together.
    s->dataFile = data;
    s->library.store(library, std::memory_order_release);
    s->flags.fetch_and(static_cast<uint8_t>(~SPEECH_LOADING), std::memory_order_release);
    delete job;
}

void Open(SpeechStreamer* s, const char* name)
{
    // Joined first: a held loader runs only when joined, so waiting for it first never ends.
    JoinLoader(s);
    WaitClear(s, SPEECH_LOADING);
    // Held from before the close until the loader ends, so numbers queued meanwhile wait for the
    // new library.
    s->flags.fetch_or(SPEECH_LOADING);
    // Must come before the path is overwritten: the old library is kept under the path still in
    // libraryPath.
    CloseSpeechLibrary(s);
    const char* root = GetDataRoot(DATA_COMM);
    const int written = std::snprintf(s->libraryPath, sizeof s->libraryPath, "%s%s.DSL", root ? root : "", name);
    // A path longer than its buffer opens nothing.
    if (written < 0 || static_cast<size_t>(written) >= sizeof s->libraryPath) {
        s->libraryPath[0] = 0;
        s->flags.fetch_and(static_cast<uint8_t>(~SPEECH_LOADING));
        return;
    }
    auto* job = new LoaderJob{s, {}, s->libraryPath};
    std::snprintf(job->name, sizeof job->name, "%s", name);
    s->loader = HostStartWorker(Loader, job);
    if (!s->loader) {
        // No worker took over the job, so it is freed here; a flag left set would hold the tick
        // out and block WaitClear for ever.
        delete job;
        s->flags.fetch_and(static_cast<uint8_t>(~SPEECH_LOADING));
    }
}

}  // namespace

SpeechStreamer* CreateSpeechStreamer(const char* name)
{
    void* block = MemNew(sizeof(SpeechStreamer));
    if (!block)
        return nullptr;
    auto* s = new (block) SpeechStreamer{};
    s->kept = new KeptSpeechLibraries;
    s->chunkSize = SPEECH_CHUNK_BYTES;
    s->queueSize = SPEECH_QUEUE_SIZE;
    s->state.store(SPEECH_IDLE);
    s->volume.store(255);
    HostWaveFormat f;
    f.formatTag = WAVE_FORMAT_PCM;
    f.channels = 1;
    // The tick's time sums divide by this byte rate as a plain 22050, so the two must change
    // together.
    f.samplesPerSec = 22050;
    f.avgBytesPerSec = 22050;
    f.blockAlign = 1;
    f.bitsPerSample = 8;
    HostSoundBufferDesc desc;
    desc.flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY | DSBCAPS_LOCSOFTWARE;
    desc.bufferBytes = SPEECH_BUFFER_BYTES;
    desc.format = &f;
    if (HostCreateSoundBuffer(&desc, &s->buffer) != DS_OK) {
        // Destroy also takes a half-built streamer, here one without buffer or timer.
        DestroySpeechStreamer(s);
        return nullptr;
    }
    s->timer = HostStartTimer(SPEECH_TIMER_MS, SpeechTimerTick, s);
    if (!s->timer) {
        DestroySpeechStreamer(s);
        return nullptr;
    }
    if (name)
        Open(s, name);
    return s;
}

void DestroySpeechStreamer(SpeechStreamer* s)
{
    if (!s)
        return;
    WaitCloseSpeechLibrary(s);
    s->state.store(SPEECH_IDLE);
    // Nothing the timer reads is freed before it has stopped.
    HostStopTimer(s->timer);
    s->timer = nullptr;
    if (s->buffer) {
        (void)HostStopSoundBuffer(s->buffer);
        HostReleaseSoundBuffer(s->buffer);
    }
    // FreeKept needs the loader ended, and runs after the close above, which may have just added
    // the open library to the list.
    JoinLoader(s);
    FreeKept(s);
    // The object was built by placement new in a MemNew block, so it is destroyed by hand before
    // the block is freed.
    s->~SpeechStreamer();
    MemFree(s);
}

// Only stored here; StartSample applies volume and pan, so a change is heard from the next sample
// on.
void SetSpeechVolume(int volume)
{
    if (SpeechStreamer* s = Streamer())
        s->volume.store(static_cast<uint8_t>(std::clamp(volume, 0, 255)));
}

void SetSpeechPan(int pan)
{
    if (SpeechStreamer* s = Streamer())
        s->pan.store(static_cast<int8_t>(std::clamp(pan, -127, 127)));
}

void SetStreamerEnabled(SpeechStreamer* s, int on)
{
    if (!s)
        return;
    if (on != 0) {
        s->flags.fetch_or(SPEECH_ENABLED);
        return;
    }
    s->flags.fetch_and(static_cast<uint8_t>(~SPEECH_ENABLED));
    // Nothing queued could ever play: callers waiting for idle would wait for ever.
    StopSpeechStream(s);
}

void EnableSpeech(int on)
{
    if (TheSoundSystem)
        SetStreamerEnabled(TheSoundSystem->speech, on);
}

void OpenSpeechLibrary(const char* name)
{
    SpeechStreamer* s = Streamer();
    if (s && name)
        Open(s, name);
}

void CloseSpeechLibrary(SpeechStreamer* s)
{
    if (!s)
        return;
    s->flags.fetch_or(SPEECH_CLOSING);
    WaitClear(s, SPEECH_IN_TIMER);
    // This clears only its own flag; SPEECH_CLOSING still keeps the tick out while the file and
    // library go.
    StopSpeechStream(s);
    if (s->dataFile)
        std::fclose(s->dataFile);
    s->dataFile = nullptr;
    KeepOrFree(s, s->library.exchange(nullptr), s->libraryPath);
    s->current.store(nullptr);
    s->flags.fetch_and(static_cast<uint8_t>(~SPEECH_CLOSING));
}

void WaitCloseSpeechLibrary(SpeechStreamer* s)
{
    if (!s)
        return;
    // A load under way is finished first, so that the close also catches the library it publishes.
    JoinLoader(s);
    WaitClear(s, SPEECH_LOADING);
    CloseSpeechLibrary(s);
}

int QueueSpeech(uint16_t sample)
{
    SpeechStreamer* s = Streamer();
    if (!s || !SoundOn() || !(s->flags.load() & SPEECH_ENABLED))
        return 0;
    const uint32_t write = s->writeIndex.load();
    // The tick can't see this slot until writeIndex moves, so an entry that times out below is
    // simply lost.
    s->queue[write] = sample;
    // One slot stays free to tell a full ring from an empty one, so it holds SPEECH_QUEUE_SIZE - 1
    // entries, the playing one included.
    const uint32_t next = (write + 1) % SPEECH_QUEUE_SIZE;
    const uint32_t start = HostTickCount();
    while (next == s->readIndex.load()) {
        if (!s->library.load() && !(s->flags.load() & SPEECH_LOADING)) {
            // Nothing could be played: the queue is left empty.
            StopSpeechStream(s);
            return 0;
        }
        if (HostTickCount() - start >= QUEUE_WAIT_MS)
            return 0;
        HostSleep(1);
    }
    s->writeIndex.store(next);
    (void)GetSpeechState();
    return 0;
}

void StopSpeechStream(SpeechStreamer* s)
{
    if (!TheSoundSystem || !s)
        return;
    // The flag goes up before the wait: later ticks turn back, and one already inside finishes
    // before the indices are reset.
    s->flags.fetch_or(SPEECH_STOPPING);
    WaitClear(s, SPEECH_IN_TIMER);
    s->state.store(SPEECH_IDLE);
    if (s->buffer)
        (void)HostStopSoundBuffer(s->buffer);
    s->readIndex.store(0);
    s->writeIndex.store(0);
    s->flags.fetch_and(static_cast<uint8_t>(~SPEECH_STOPPING));
}

uint8_t GetSpeechState()
{
    PumpMessages();
    SpeechStreamer* s = Streamer();
    if (!s)
        return SPEECH_IDLE;
    if (s->flags.load() & SPEECH_LOADING)
        return 2;
    // The playing entry stays queued until it ends, so with a library open the plain state is
    // returned only once the queue is empty.
    if (s->library.load() && s->readIndex.load() != s->writeIndex.load())
        return 2;
    return s->state.load();
}

uint32_t GetSampleDuration(int sample)
{
    SpeechStreamer* s = Streamer();
    if (!s)
        return 0;
    // May block: a load in progress is waited for, so the answer is about the library being
    // opened.
    JoinLoader(s);
    WaitClear(s, SPEECH_LOADING);
    const SampleLibrary* library = s->library.load(std::memory_order_acquire);
    if (!library || sample < 0 || static_cast<uint32_t>(sample) >= library->head.count)
        return 0;
    const SampleRecord& r = library->table[sample];
    if (r.format.avgBytesPerSec == 0)
        return 0;
    // Milliseconds, without the silent chunk played first: 44100 bytes at 22050 a second give
    // 2000. The product is 64-bit because it passes 32 bits above about 4.29 million bytes.
    return static_cast<uint32_t>((static_cast<uint64_t>(r.desc.bufferBytes) * 1000) / r.format.avgBytesPerSec);
}

void SpeechTimerTick(void* user)
{
    auto* s = static_cast<SpeechStreamer*>(user);
    uint8_t f = s->flags.load();
    do {
        // Checked again after each failed exchange, so the tick can't enter once a holding flag is
        // up: either it sees that flag, or the flag's setter sees SPEECH_IN_TIMER and waits.
        if (f & HOLDS_TIMER_OUT)
            return;
    } while (!s->flags.compare_exchange_weak(f, static_cast<uint8_t>(f | SPEECH_IN_TIMER)));

    if (s->state.load() == SPEECH_PLAYING) {
        const uint32_t elapsed = HostTickCount() - s->startTick;
        const SampleRecord* r = s->current.load();
        // The added chunk is the silence at the start: with 2205-byte chunks a 22050-byte sample
        // ends at 1100 ms.
        const uint64_t length = ((static_cast<uint64_t>(r->desc.bufferBytes) + SPEECH_CHUNK_BYTES) * 1000) / 22050;
        bool done = elapsed >= length;
        // Playing starts with seven chunks read, so the difference can't fall below zero. With
        // 2205-byte chunks, writes fall due after 100, 200 and 300 ms; a late tick at 350 ms
        // catches up with three.
        while (!done && (((static_cast<uint64_t>(s->bytesRead) - LEAD_IN_BYTES) * 1000) / 22050) < elapsed) {
            WriteChunk(s);
            done = !ReadChunk(s);
        }
        if (done) {
            // Idle is stored before the index moves, so GetSpeechState can't find the queue empty
            // and the finished sample still playing.
            s->state.store(SPEECH_IDLE);
            (void)HostStopSoundBuffer(s->buffer);
            Advance(s->readIndex);
        }
    }
    // Also reached right after a sample ends, so the next one starts in the same tick; a failed
    // entry costs one tick.
    if (s->state.load() == SPEECH_IDLE && s->readIndex.load() != s->writeIndex.load()) {
        if (StartSample(s, s->queue[s->readIndex.load()]) == Start::FAILED)
            Advance(s->readIndex);
    }
    s->flags.fetch_and(static_cast<uint8_t>(~SPEECH_IN_TIMER));
}
