/*
 * Loads a whole AVI file into memory, checks it once and then answers questions about its streams,
 * frames, palettes and sound. Both open calls fill an AviFile and hand it to Finish, which runs
 * Parser: Walk notes where headers and lists lie, the format checks decode them, and ReadIndex
 * builds the frame and sound tables. Chunks are kept as offsets into the one byte block. The read
 * functions at the end rely on the ranges proved during parsing, so a check removed there leaves
 * them reading out of bounds. Pointers they hand out last until AviClose.
 */
#include "host/video/avi_file.h"

#include "host/system/files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t RIFF = AviFourCc('R', 'I', 'F', 'F');
constexpr uint32_t LIST = AviFourCc('L', 'I', 'S', 'T');
constexpr uint32_t FORM_AVI = AviFourCc('A', 'V', 'I', ' ');
constexpr uint32_t HDRL = AviFourCc('h', 'd', 'r', 'l');
constexpr uint32_t STRL = AviFourCc('s', 't', 'r', 'l');
constexpr uint32_t MOVI = AviFourCc('m', 'o', 'v', 'i');
constexpr uint32_t AVIH = AviFourCc('a', 'v', 'i', 'h');
constexpr uint32_t STRH = AviFourCc('s', 't', 'r', 'h');
constexpr uint32_t STRF = AviFourCc('s', 't', 'r', 'f');
constexpr uint32_t IDX1 = AviFourCc('i', 'd', 'x', '1');
constexpr uint32_t REC = AviFourCc('r', 'e', 'c', ' ');
// Bounds the recursion of Walk. The RIFF contents are depth 1, so three lists may nest below them,
// and a fourth is refused.
constexpr int MAX_LIST_DEPTH = 4;

// A range in AviFile::bytes. 32 bits are enough because the open calls refuse anything over
// AVI_MAX_FILE_BYTES.
struct Chunk {
    uint32_t offset;  // of the data, after the 8-byte header
    uint32_t size;
};

// Stored in index order, so frame never falls along the list; AviFramePalette stops at the first
// later one because of that.
struct PaletteChange {
    int32_t frame;  // the first frame it applies to
    Chunk chunk;
};

// firstByte is the sum of the sizes before it: chunks of 1000 and 500 bytes start at 0 and 1000.
// AviReadSound searches on this order.
struct SoundChunk {
    Chunk chunk;
    uint64_t firstByte;  // of the stream's sound
};

struct Stream {
    AviStreamInfo info{};
    bool hasHeader = false;
    bool hasFormat = false;
    // Kept as a range so that AviReadFormatBytes can return the raw bytes, including those no
    // check decodes.
    Chunk format{};
    std::vector<Chunk> frames;
    std::vector<uint8_t> keys;  // per frame
    std::vector<PaletteChange> paletteChanges;
    std::vector<SoundChunk> sound;
    uint64_t soundBytes = 0;
    AviVideoFormat video{};
    AviSoundFormat audio{};
};

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Built byte by byte, so neither the alignment of p nor the byte order of the host matters. The
// widening comes before the shift, since a top byte of 0x80 or more would not fit a signed int.
uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

struct AviFile {
    std::vector<uint8_t> bytes;
    AviFileInfo info{};
    bool hasMainHeader = false;
    std::vector<Stream> streams;
    bool hasMovi = false;
    uint32_t moviType = 0;  // offset of the 'movi' fourcc
    // One past the list's last byte.
    uint32_t moviEnd = 0;
    bool hasIndex = false;
    Chunk index{};
};

namespace {

// Holds the state of one parse and writes its findings straight into file. A method that returns
// false has set reason, and the caller passes the false on.
struct Parser {
    AviFile& file;
    std::string reason;
    int currentIndex = -1;  // the stream list being read

    // Looked up at each use instead of being stored, because adding a stream may move the vector's
    // elements.
    Stream* Current() { return currentIndex >= 0 ? &file.streams[static_cast<size_t>(currentIndex)] : nullptr; }

    // Keeps the first reason, the one nearest the cause, and returns false so that a check can
    // return its result directly.
    bool Fail(const char* why)
    {
        if (reason.empty())
            reason = why;
        return false;
    }

    bool ReadMainHeader(const Chunk& c)
    {
        // The last field read ends at byte 40.
        if (c.size < 40)
            return Fail("'avih' too short");
        const uint8_t* p = file.bytes.data() + c.offset;
        file.info.microSecPerFrame = U32(p);
        // The header's claim only; AviGetFileInfo reports the number of stream lists found
        // instead.
        file.info.streams = U32(p + 24);
        file.info.suggestedBufferSize = U32(p + 28);
        file.info.width = static_cast<int32_t>(U32(p + 32));
        file.info.height = static_cast<int32_t>(U32(p + 36));
        file.hasMainHeader = true;
        return true;
    }

    // Accepts one 'strh' per stream list. The 48 bytes reach to the end of sampleSize, the last
    // field read. The length taken here is provisional: ReadIndex cuts it to what the index really
    // holds.
    bool ReadStreamHeader(const Chunk& c)
    {
        Stream* currentStream = Current();
        if (!currentStream || currentStream->hasHeader)
            return Fail("'strh' outside its stream list");
        if (c.size < 48)
            return Fail("'strh' too short");
        const uint8_t* p = file.bytes.data() + c.offset;
        AviStreamInfo& s = currentStream->info;
        s.type = U32(p);
        s.handler = U32(p + 4);
        s.scale = U32(p + 20);
        s.rate = U32(p + 24);
        s.start = U32(p + 28);
        s.length = U32(p + 32);
        s.suggestedBufferSize = U32(p + 36);
        s.sampleSize = U32(p + 44);
        currentStream->hasHeader = true;
        return true;
    }

    // Notes only where the format lies. It is decoded after the walk, by the check that fits the
    // stream's type, and demanding 'strh' first means the type is known.
    bool ReadStreamFormat(const Chunk& c)
    {
        Stream* currentStream = Current();
        if (!currentStream || !currentStream->hasHeader || currentStream->hasFormat)
            return Fail("'strf' without its 'strh'");
        currentStream->format = c;
        currentStream->hasFormat = true;
        return true;
    }

    // Goes through the chunks between begin and end and calls itself for each list. Every chunk
    // must lie within its parent, so any Chunk recorded here is inside file.bytes and can be read
    // up to its size.
    bool Walk(uint32_t begin, uint32_t end, int depth)
    {
        uint32_t p = begin;
        while (p < end) {
            if (end - p < 8)
                return Fail("a chunk header is cut");
            const uint32_t id = U32(file.bytes.data() + p);
            const uint32_t size = U32(file.bytes.data() + p + 4);
            // Written as a subtraction so that a huge size cannot wrap around: with 20 bytes left,
            // 12 is the largest size accepted.
            if (size > end - p - 8)
                return Fail("a chunk's size passes its parent");
            const Chunk c{p + 8, size};
            if (id == LIST) {
                if (size < 4)
                    return Fail("a list without its type");
                if (depth + 1 > MAX_LIST_DEPTH)
                    return Fail("lists nested too deep");
                const uint32_t type = U32(file.bytes.data() + c.offset);
                if (type == STRL) {
                    if (currentIndex >= 0)
                        return Fail("a stream list inside another");
                    if (file.streams.size() >= AVI_MAX_STREAMS)
                        return Fail("too many streams");
                    // Added before the list's contents are walked, since the 'strh' and 'strf'
                    // inside go to the stream that currentIndex names.
                    file.streams.emplace_back();
                    currentIndex = static_cast<int>(file.streams.size()) - 1;
                }
                if (type == MOVI) {
                    if (file.hasMovi)
                        return Fail("a second 'movi' list");
                    file.hasMovi = true;
                    file.moviType = c.offset;
                    file.moviEnd = c.offset + size;
                }
                // The first 4 bytes of a list are its type, not a chunk.
                if (!Walk(c.offset + 4, c.offset + size, depth + 1))
                    return false;
                if (type == STRL) {
                    if (!Current()->hasHeader || !Current()->hasFormat)
                        return Fail("a stream without 'strh' or 'strf'");
                    // Closes the stream, so that a header chunk after this list is refused instead
                    // of being added to it.
                    currentIndex = -1;
                }
            } else if (id == AVIH) {
                if (!ReadMainHeader(c))
                    return false;
            } else if (id == STRH) {
                if (!ReadStreamHeader(c))
                    return false;
            } else if (id == STRF) {
                if (!ReadStreamFormat(c))
                    return false;
            } else if (id == IDX1 && depth == 1) {
                // Counts only directly under the RIFF form; elsewhere the id is ignored. If there
                // are several, the last is used.
                file.hasIndex = true;
                file.index = c;
            }
            // Odd sizes are padded to even; a last odd chunk may miss its pad byte.
            const uint64_t next = uint64_t{p} + 8 + size + (size & 1);
            // A chunk at 12 with size 5 puts the next at 26. The sum is 64 bits wide and is
            // compared before the cast, so p cannot wrap back and repeat chunks.
            if (next >= end)
                break;
            p = static_cast<uint32_t>(next);
        }
        return true;
    }

    // Decodes the bitmap header and colour table into s.video. Later code counts on the ranges set
    // here: sides of 1 to AVI_MAX_SIDE, 8, 16 or 24 bits, and at most 256 colours.
    bool CheckVideoFormat(Stream& s)
    {
        if (s.info.scale < 1 || s.info.rate < 1)
            return Fail("video scale or rate 0");
        // The player counts whole frames a second (rate / scale); the bound keeps its
        // clock, elapsed ms times that, inside 64 bits by far and its frames in 32.
        const uint32_t framesPerSecond = s.info.rate / s.info.scale;
        // The division drops fractions: 30000 / 1001 counts as 29, while 1 / 2 gives 0 and is
        // refused.
        if (framesPerSecond < 1 || framesPerSecond > AVI_MAX_FRAMES_PER_SECOND)
            return Fail("video rate / scale not 1..1000 frames a second");
        const uint8_t* p = file.bytes.data() + s.format.offset;
        if (s.format.size < 40)
            return Fail("video format too short");
        AviVideoFormat& v = s.video;
        v.headerSize = U32(p);
        v.width = static_cast<int32_t>(U32(p + 4));
        v.height = static_cast<int32_t>(U32(p + 8));
        v.bitCount = U16(p + 14);
        v.compression = U32(p + 16);
        v.sizeImage = U32(p + 20);
        v.coloursUsed = U32(p + 32);
        // The colour table starts headerSize bytes in, so this must hold before the table's place
        // is worked out.
        if (v.headerSize < 40 || v.headerSize > s.format.size)
            return Fail("video header size out of its format");
        // A negative height stores the rows top row first, as bitmaps allow for
        // uncompressed frames; the format keeps the picture's height.
        const int64_t storedHeight = v.height;
        v.topDown = storedHeight < 0 ? 1 : 0;
        // Negated in 64 bits, because the smallest int32 has no positive counterpart in 32. A
        // stored -240 becomes height 240 with topDown set.
        const int64_t height = storedHeight < 0 ? -storedHeight : storedHeight;
        if (v.width < 1 || v.width > AVI_MAX_SIDE || height < 1 || height > AVI_MAX_SIDE)
            return Fail("video size outside 1..2048 (a negative height for top-down rows)");
        v.height = static_cast<int32_t>(height);
        if (v.bitCount != 8 && v.bitCount != 16 && v.bitCount != 24)
            return Fail("video bits not 8, 16 or 24");
        if (v.topDown && v.compression != AVI_BI_RGB)
            return Fail("video rows top-down in a compressed format");
        if (v.coloursUsed > 256)
            return Fail("more than 256 colours");
        // Zero means a full table at 8 bits and none at 16 or 24. An 8-bit format with a 40-byte
        // header then needs 40 + 256 * 4 = 1064 bytes.
        v.colourCount = v.coloursUsed ? v.coloursUsed : (v.bitCount == 8 ? 256 : 0);
        if (uint64_t{v.headerSize} + uint64_t{v.colourCount} * 4 > s.format.size)
            return Fail("colours outside the video format");
        for (uint32_t i = 0; i < v.colourCount; ++i) {
            const uint8_t* q = p + v.headerSize + i * 4;
            // The table holds blue, green, red; palette change chunks hold red first, which is why
            // AviFramePalette copies without swapping.
            v.colours[i] = HostPaletteEntry{q[2], q[1], q[0], 0};
        }
        return true;
    }

    // Decodes the wave format into s.audio. Only tag 1, plain PCM, is checked further, and
    // AviReadSound refuses every other tag.
    bool CheckSoundFormat(Stream& s)
    {
        const uint8_t* p = file.bytes.data() + s.format.offset;
        if (s.format.size < 16)
            return Fail("sound format too short");
        AviSoundFormat& a = s.audio;
        a.formatTag = U16(p);
        a.channels = U16(p + 2);
        a.samplesPerSec = U32(p + 4);
        a.avgBytesPerSec = U32(p + 8);
        a.blockAlign = U16(p + 12);
        a.bitsPerSample = U16(p + 14);
        // The count exists only in formats of 18 bytes or more; a 16-byte one has no extra data.
        a.extraSize = s.format.size >= 18 ? U16(p + 16) : 0;
        if (a.formatTag != 1)
            return true;  // kept, but silent
        if (a.channels < 1 || a.channels > 2)
            return Fail("sound channels not 1 or 2");
        if (a.bitsPerSample != 8 && a.bitsPerSample != 16)
            return Fail("sound bits not 8 or 16");
        // 16-bit stereo must give 2 * 2 = 4. Passing also proves blockAlign is not 0, and later
        // code divides by it.
        if (a.blockAlign != a.channels * (a.bitsPerSample / 8))
            return Fail("sound block align does not match");
        if (a.samplesPerSec < 8000 || a.samplesPerSec > 48000)
            return Fail("sound rate outside 8000..48000");
        // Makes the stream's length count the same units as blockAlign, which ReadIndex and
        // AviReadSound both assume.
        if (s.info.sampleSize != a.blockAlign)
            return Fail("sound sample size is not the block align");
        return true;
    }

    // True when a chunk header with this id and size stands at position and the whole chunk lies
    // inside the 'movi' list. The sums are 64 bits wide, so an offset from the file cannot wrap
    // into range.
    bool ChunkAt(uint64_t position, uint32_t id, uint32_t size) const
    {
        if (position < uint64_t{file.moviType} + 4 || position + 8 > file.moviEnd)
            return false;
        const uint8_t* p = file.bytes.data() + position;
        return U32(p) == id && U32(p + 4) == size && position + 8 + size <= file.moviEnd;
    }

    // Builds the frame, palette and sound tables from 'idx1', whose entries are 16 bytes: id,
    // flags, offset, size. Each entry used is compared with the chunk it points to. Afterwards
    // stream lengths are cut to what was found, and a file with nothing to play is refused.
    bool ReadIndex()
    {
        if (!file.hasMovi)
            return Fail("no 'movi' list");
        if (!file.hasIndex || file.index.size < 16)
            return Fail("no index");
        const uint32_t count = file.index.size / 16;
        const uint8_t* entries = file.bytes.data() + file.index.offset;
        uint64_t base = file.moviType;
        // Offsets may count from the 'movi' fourcc or from the start of the file, and the first
        // entry decides for all. With the fourcc at 2048, the first chunk at 2052 is listed as 4
        // in one style and as 2052 in the other.
        if (!ChunkAt(base + U32(entries + 8), U32(entries), U32(entries + 12))) {
            if (!ChunkAt(U32(entries + 8), U32(entries), U32(entries + 12)))
                return Fail("the index's first entry is not on its chunk");
            base = 0;
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = entries + size_t{i} * 16;
            const uint32_t id = U32(e);
            const uint32_t flags = U32(e + 4);
            const uint64_t position = base + U32(e + 8);
            const uint32_t size = U32(e + 12);
            // Names a list that groups chunks, not data; the chunks inside have entries of their
            // own.
            if (id == REC)
                continue;
            if (!ChunkAt(position, id, size))
                return Fail("an index entry is not on its chunk");
            const char d0 = static_cast<char>(id & 0xFF);
            const char d1 = static_cast<char>((id >> 8) & 0xFF);
            // Stream chunks begin with two digits; other ids are passed over.
            if (d0 < '0' || d0 > '9' || d1 < '0' || d1 > '9')
                continue;
            // The id '01dc' belongs to stream 1.
            const size_t number = static_cast<size_t>((d0 - '0') * 10 + (d1 - '0'));
            if (number >= file.streams.size())
                return Fail("an index entry of a stream that is not there");
            Stream& s = file.streams[number];
            // The last two characters of the id, as the first two sit in the low half.
            const uint32_t kind = id >> 16;
            const Chunk c{static_cast<uint32_t>(position + 8), size};
            const uint32_t db = AviFourCc('d', 'b', 0, 0) & 0xFFFF;
            const uint32_t dc = AviFourCc('d', 'c', 0, 0) & 0xFFFF;
            const uint32_t pc = AviFourCc('p', 'c', 0, 0) & 0xFFFF;
            const uint32_t wb = AviFourCc('w', 'b', 0, 0) & 0xFFFF;
            if (s.info.type == AVI_STREAM_VIDEO && (kind == db || kind == dc)) {
                s.frames.push_back(c);
                s.keys.push_back((flags & AVI_INDEX_KEY_FRAME) ? 1 : 0);
            } else if (s.info.type == AVI_STREAM_VIDEO && kind == pc) {
                // Checked before it is stored, since AviFramePalette copies the entries without
                // looking at the sizes again.
                if (!CheckPaletteChange(c))
                    return false;
                // The number of frames so far is the number of the next one: after frames 0 to 4
                // the change applies from 5.
                s.paletteChanges.push_back({static_cast<int32_t>(s.frames.size()), c});
            } else if (s.info.type == AVI_STREAM_AUDIO && kind == wb) {
                s.sound.push_back({c, s.soundBytes});
                s.soundBytes += size;
            } else {
                continue;
            }
            // Measured from the chunks themselves. Palette changes count as 0, so the result
            // covers picture or sound data only.
            s.info.largestChunk = std::max(s.info.largestChunk, kind == pc ? 0u : size);
        }
        bool usable = false;
        for (Stream& s : file.streams) {
            if (s.info.type == AVI_STREAM_VIDEO) {
                // A header that claims 100 frames with 90 in the index is cut to 90, which keeps
                // AviReadFrame inside the table.
                s.info.length = std::min<uint32_t>(s.info.length, static_cast<uint32_t>(s.frames.size()));
                if (!CheckVideoFrames(s))
                    return false;
                usable = true;
            } else if (s.info.type == AVI_STREAM_AUDIO && s.audio.formatTag == 1) {
                // Whole samples only: 1003 bytes at a block align of 4 make 250.
                const uint64_t samples = s.soundBytes / s.audio.blockAlign;
                s.info.length = static_cast<uint32_t>(std::min<uint64_t>(s.info.length, samples));
                usable = usable || s.info.length > 0;
            }
        }
        if (!usable)
            return Fail("the index holds no frame and no sound");
        return true;
    }

    // The frames against the header and the format, so that the player needs no check of
    // its own: at least one frame, the start inside them, and every frame's chunk one
    // that the player's frame block holds and its decoder can read whole.
    bool CheckVideoFrames(const Stream& s)
    {
        if (s.info.length < 1)
            return Fail("the video stream holds no frame");
        // A start frame past the stream's frames is refused: the player would begin
        // there and its clock would add to a frame number that nothing bounds.
        if (s.info.start >= s.info.length)
            return Fail("the video start frame is past its frames");
        const AviVideoFormat& v = s.video;
        const uint32_t bound = AviFrameBytesBound(v);
        const uint64_t picture = uint64_t{((uint32_t{static_cast<uint32_t>(v.width)} * v.bitCount + 31) / 32) * 4} *
                                 static_cast<uint32_t>(v.height);
        for (const Chunk& frame : s.frames) {
            // An empty frame is let through; one with data must cover the full picture.
            if (v.compression == AVI_BI_RGB && frame.size != 0 && frame.size < picture)
                return Fail("an uncompressed frame shorter than its picture");
            if (v.compression == AVI_BI_RLE8 && frame.size > bound)
                return Fail("an RLE8 frame longer than its picture can need");
        }
        return true;
    }

    // The chunk holds the first entry, the count, two bytes not read here, then 4 bytes per
    // colour. A count of 0 means 256, which fits only with first 0 and needs 1028 bytes. First 250
    // with count 10 ends at 260 and is refused.
    bool CheckPaletteChange(const Chunk& c)
    {
        if (c.size < 4)
            return Fail("palette change too short");
        const uint8_t* p = file.bytes.data() + c.offset;
        const uint32_t first = p[0];
        const uint32_t count = p[1] ? p[1] : 256;
        if (first + count > 256 || 4 + count * 4 > c.size)
            return Fail("palette change outside its chunk or the palette");
        return true;
    }

    // The order matters. The walk finds the streams, the format checks need their types, and
    // ReadIndex needs checked formats, as it divides by blockAlign and measures frames against the
    // picture.
    bool Parse()
    {
        const std::vector<uint8_t>& b = file.bytes;
        if (b.size() < 12 || U32(b.data()) != RIFF || U32(b.data() + 8) != FORM_AVI)
            return Fail("not a RIFF 'AVI ' file");
        const uint32_t size = U32(b.data() + 4);
        // The size leaves out the 8 bytes before it. Data after the RIFF chunk is ignored.
        if (size < 4 || size > b.size() - 8)
            return Fail("the RIFF size passes the file");
        if (!Walk(12, 8 + size, 1))
            return false;
        if (!file.hasMainHeader)
            return Fail("no 'avih'");
        if (file.streams.empty())
            return Fail("no stream");
        for (Stream& s : file.streams) {
            // Only a hint of the largest chunk, which the reader measures itself; a value
            // past the largest file read is a damaged header.
            if ((s.info.type == AVI_STREAM_VIDEO || s.info.type == AVI_STREAM_AUDIO) &&
                s.info.suggestedBufferSize > AVI_MAX_FILE_BYTES)
                return Fail("a stream's suggested buffer size is over 256 MB");
            if (s.info.type == AVI_STREAM_VIDEO && !CheckVideoFormat(s))
                return false;
            if (s.info.type == AVI_STREAM_AUDIO && !CheckSoundFormat(s))
                return false;
        }
        return ReadIndex();
    }
};

// Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, which round up to 8 words, so 32
// bytes.
uint32_t RowBytes(const AviVideoFormat& format)
{
    return ((static_cast<uint32_t>(format.width) * format.bitCount + 31) / 32) * 4;
}

// Takes over candidate: on success it goes to the caller through file, otherwise it is deleted and
// *file keeps the null that the open call put there.
AviResult Finish(AviFile* candidate, AviFile** file, std::string* reason)
{
    Parser parser{*candidate, {}, -1};
    if (!parser.Parse()) {
        if (reason)
            *reason = parser.reason;
        delete candidate;
        return AviResult::BAD_FILE;
    }
    *file = candidate;
    return AviResult::OK;
}

// The common check of the query functions; null covers a null file and a number out of range.
const Stream* StreamOf(const AviFile* file, int stream)
{
    if (!file || stream < 0 || static_cast<size_t>(stream) >= file->streams.size())
        return nullptr;
    return &file->streams[static_cast<size_t>(stream)];
}

}  // namespace

AviResult AviOpenFile(const char* path, AviFile** file, std::string* reason)
{
    if (!file)
        return AviResult::BAD_STREAM;
    *file = nullptr;
    FILE* f = path ? HostOpenFile(path, "rb") : nullptr;
    if (!f) {
        if (reason)
            *reason = "cannot open the file";
        return AviResult::NO_FILE;
    }
    AviFile* candidate = new AviFile();
    std::vector<uint8_t>& bytes = candidate->bytes;
    uint8_t block[65536];
    size_t got = 0;
    bool tooLarge = false;
    while ((got = fread(block, 1, sizeof block, f)) > 0) {
        // Tested before the block is added, so the buffer does not grow past the limit.
        if (bytes.size() + got > AVI_MAX_FILE_BYTES) {
            tooLarge = true;
            break;
        }
        bytes.insert(bytes.end(), block, block + got);
    }
    // Asked before fclose, after which f may not be used. A read error also ends the loop with 0,
    // as the end of the file does.
    const bool failed = ferror(f) != 0;
    fclose(f);
    if (tooLarge || failed) {
        delete candidate;
        if (reason)
            *reason = tooLarge ? "over 256 MB" : "cannot read the file";
        return tooLarge ? AviResult::TOO_LARGE : AviResult::NO_FILE;
    }
    return Finish(candidate, file, reason);
}

// Copies the data, so the caller's buffer may go once this returns. Size 0 is not copied, and
// Parse then refuses it as too short.
AviResult AviOpenMemory(const uint8_t* data, size_t size, AviFile** file, std::string* reason)
{
    if (!file)
        return AviResult::BAD_STREAM;
    *file = nullptr;
    if (size > AVI_MAX_FILE_BYTES) {
        if (reason)
            *reason = "over 256 MB";
        return AviResult::TOO_LARGE;
    }
    AviFile* candidate = new AviFile();
    if (size)
        candidate->bytes.assign(data, data + size);
    return Finish(candidate, file, reason);
}

// Largest number of bytes a frame of this format may need. The sides are clamped here as well,
// which keeps the products within 32 bits even for a format that did not come from the parser. For
// RLE8 at 640 by 480 the bound is 2564 * 480 + 2 = 1230722.
uint32_t AviFrameBytesBound(const AviVideoFormat& format)
{
    const uint32_t width = static_cast<uint32_t>(std::clamp<int32_t>(format.width, 0, AVI_MAX_SIDE));
    const uint32_t height = static_cast<uint32_t>(std::clamp<int32_t>(format.height, 0, AVI_MAX_SIDE));
    if (format.compression == AVI_BI_RLE8)
        return (width * 4 + 4) * height + 2;
    AviVideoFormat bounded = format;
    bounded.width = static_cast<int32_t>(width);
    bounded.bitCount = std::min<uint16_t>(format.bitCount, 32);
    return RowBytes(bounded) * height;
}

void AviClose(AviFile* file)
{
    delete file;
}

void AviGetFileInfo(const AviFile* file, AviFileInfo* info)
{
    if (!info)
        return;
    *info = file ? file->info : AviFileInfo{};
    if (file)
        info->streams = static_cast<uint32_t>(file->streams.size());
}

int AviStreamCount(const AviFile* file)
{
    return file ? static_cast<int>(file->streams.size()) : 0;
}

// Gives the length after ReadIndex has cut it, along with the largest chunk measured there, not
// the plain header.
AviResult AviGetStreamInfo(const AviFile* file, int stream, AviStreamInfo* info)
{
    const Stream* s = StreamOf(file, stream);
    if (!s || !info)
        return AviResult::BAD_STREAM;
    *info = s->info;
    return AviResult::OK;
}

// Returns a pointer into the file's own bytes, not a copy.
AviResult AviReadFormatBytes(const AviFile* file, int stream, const uint8_t** bytes, uint32_t* size)
{
    const Stream* s = StreamOf(file, stream);
    if (!s || !bytes || !size)
        return AviResult::BAD_STREAM;
    *bytes = file->bytes.data() + s->format.offset;
    *size = s->format.size;
    return AviResult::OK;
}

AviResult AviGetVideoFormat(const AviFile* file, int stream, AviVideoFormat* format)
{
    const Stream* s = StreamOf(file, stream);
    if (!s || !format || s->info.type != AVI_STREAM_VIDEO)
        return AviResult::BAD_STREAM;
    *format = s->video;
    return AviResult::OK;
}

AviResult AviGetSoundFormat(const AviFile* file, int stream, AviSoundFormat* format)
{
    const Stream* s = StreamOf(file, stream);
    if (!s || !format || s->info.type != AVI_STREAM_AUDIO)
        return AviResult::BAD_STREAM;
    *format = s->audio;
    return AviResult::OK;
}

// Steps back from frame to the nearest flagged one. With keys at 0 and 10, frame 14 gives 10 and
// frame 9 gives 0. A frame past the end starts from the last, and 0 is returned whether flagged or
// not, as nothing comes before it.
int32_t AviFindKeyFrame(const AviFile* file, int stream, int32_t frame)
{
    const Stream* s = StreamOf(file, stream);
    // Only a video stream has key flags; a sound stream's length counts samples.
    if (!s || frame < 0 || s->info.type != AVI_STREAM_VIDEO || s->keys.empty())
        return 0;
    const int32_t last = static_cast<int32_t>(std::min<size_t>(s->keys.size(), s->info.length)) - 1;
    int32_t n = std::min<int32_t>(frame, last);
    for (; n > 0; --n)
        if (s->keys[static_cast<size_t>(n)])
            return n;
    return 0;
}

// Hands out a pointer into the file's bytes. The size may be 0, since CheckVideoFrames accepts
// empty frames.
AviResult AviReadFrame(const AviFile* file, int stream, int32_t frame, const uint8_t** data, uint32_t* size)
{
    const Stream* s = StreamOf(file, stream);
    if (!s || !data || !size || s->info.type != AVI_STREAM_VIDEO)
        return AviResult::BAD_STREAM;
    if (frame < 0 || static_cast<uint32_t>(frame) >= s->info.length)
        return AviResult::BAD_FRAME;
    const Chunk& c = s->frames[static_cast<size_t>(frame)];
    *data = file->bytes.data() + c.offset;
    *size = c.size;
    return AviResult::OK;
}

// Rebuilds the palette in force at frame from the start: the format's table, then each change up
// to that frame, later ones overwriting earlier. No state is kept between calls, so frames can be
// asked for in any order.
AviResult AviFramePalette(const AviFile* file, int stream, int32_t frame, HostPaletteEntry colours[256])
{
    const Stream* s = StreamOf(file, stream);
    if (!s || !colours || s->info.type != AVI_STREAM_VIDEO)
        return AviResult::BAD_STREAM;
    // Entries that neither the format nor a change sets come out as zero.
    std::memset(colours, 0, sizeof(HostPaletteEntry) * 256);
    std::memcpy(colours, s->video.colours, sizeof(HostPaletteEntry) * s->video.colourCount);
    for (const PaletteChange& change : s->paletteChanges) {
        if (change.frame > frame)
            break;
        const uint8_t* p = file->bytes.data() + change.chunk.offset;
        const uint32_t first = p[0];
        const uint32_t count = p[1] ? p[1] : 256;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* q = p + 4 + i * 4;
            colours[first + i] = HostPaletteEntry{q[0], q[1], q[2], 0};
        }
    }
    return AviResult::OK;
}

// Copies whole samples from position on, where a sample is one block for all channels. The sound
// is treated as one run of bytes across the chunks, so a sample may begin in one and end in the
// next. *bytes may be less than asked for, and is 0 with OK past the end.
AviResult AviReadSound(const AviFile* file, int stream, uint32_t position, uint32_t samples, uint8_t* out,
                       uint32_t capacity, uint32_t* bytes)
{
    const Stream* s = StreamOf(file, stream);
    if (!s || !bytes || s->info.type != AVI_STREAM_AUDIO || s->audio.formatTag != 1)
        return AviResult::BAD_STREAM;
    *bytes = 0;
    const uint32_t align = s->audio.blockAlign;
    if (position >= s->info.length)
        return AviResult::OK;
    const uint64_t wanted = std::min<uint64_t>(samples, s->info.length - position);
    // Limited by the buffer in whole blocks: a capacity of 10 at a block align of 4 allows 8
    // bytes.
    uint64_t count = std::min<uint64_t>(wanted * align, (capacity / align) * uint64_t{align});
    if (count && !out)
        return AviResult::BAD_STREAM;
    uint64_t from = uint64_t{position} * align;
    auto it = std::upper_bound(s->sound.begin(), s->sound.end(), from,
                               [](uint64_t v, const SoundChunk& c) { return v < c.firstByte; });
    // The chunk before the first one that starts after from. Chunk 0 starts at byte 0 and the
    // length check above proved there is sound, so the subtraction cannot go below 0.
    size_t i = static_cast<size_t>(it - s->sound.begin()) - 1;
    uint32_t done = 0;
    while (count > 0 && i < s->sound.size()) {
        const SoundChunk& c = s->sound[i];
        const uint64_t inside = from - c.firstByte;
        // Steps over empty chunks, which share their firstByte with the next.
        if (inside >= c.chunk.size) {
            ++i;
            continue;
        }
        // Stops at the chunk's end; the next round goes on with the following chunk at its first
        // byte.
        const uint32_t take = static_cast<uint32_t>(std::min<uint64_t>(count, c.chunk.size - inside));
        std::memcpy(out + done, file->bytes.data() + c.chunk.offset + inside, take);
        done += take;
        from += take;
        count -= take;
        ++i;
    }
    *bytes = done;
    return AviResult::OK;
}
