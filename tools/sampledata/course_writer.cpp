/*
 * Turns course data held in memory into the byte layouts of the game's files, and puts finished
 * bytes on disk. The builders append fields in file order to a growing buffer, so the sequence of
 * writes is itself the format. The ground tile library is the one part that keeps state between
 * calls: placing patterns adds tiles, and the indices handed out stay valid because tiles are only
 * appended. Its bytes must therefore be taken after the last placement. Only the final function
 * touches the file system.
 */
#include "tools/sampledata/course_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/little_endian.h"
#include "scene/terrain/terrain_format.h"
#include "simulation/course/ground_map.h"

namespace {

// Appends fields back to back with no padding, so reordering two calls changes the file layout.
struct ByteWriter {
    std::vector<uint8_t> bytes;

    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v)
    {
        uint8_t b[2];
        WriteU16(b, v);
        bytes.insert(bytes.end(), b, b + 2);
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void I32(int32_t v)
    {
        uint8_t b[4];
        WriteI32(b, v);
        bytes.insert(bytes.end(), b, b + 4);
    }
    // The float's bit pattern is copied unchanged and goes out through I32, so no numeric
    // conversion happens.
    void Float(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        I32(static_cast<int32_t>(bits));
    }
    // A text with its length, which counts the final zero.
    void Text(const std::string& text)
    {
        // "abc" is stored as length 4, three letters and a zero; an empty text is length 1 and a
        // zero.
        U16(static_cast<uint16_t>(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        U8(0);
    }
    void Points(const std::vector<WaypointRecord>& points)
    {
        for (const WaypointRecord& p : points) {
            I32(p.x);
            I32(p.z);
        }
    }
};

// The eight orientations of a ground tile, rows by 4 * swap + 2 * flipZ + flipX: local
// cell (lx, lz) shows tile cell (a0 + ax*lx + az*lz, b0 + bx*lx + bz*lz).
constexpr int8_t ORIENTATIONS[8][6] = {
    {0, 0, 1, 0, 0, 1},   {63, 0, -1, 0, 0, 1},   {0, 63, 1, 0, 0, -1}, {63, 63, -1, 0, 0, -1},
    {63, 0, 0, -1, 1, 0}, {63, 63, 0, -1, -1, 0}, {0, 0, 0, 1, 1, 0},   {0, 63, 0, 1, -1, 0},
};

constexpr int BLOCKS = 8;
constexpr int BLOCK_CELLS = GROUND_TILE_SIDE / BLOCKS;

}  // namespace

std::vector<uint8_t> CourseListBytes(const std::vector<CourseEntry>& courses)
{
    ByteWriter w;
    w.U8(static_cast<uint8_t>(courses.size()));
    for (const CourseEntry& course : courses) {
        // The slot count comes before the texts, but the slots themselves follow them.
        w.U8(static_cast<uint8_t>(course.slots.size()));
        w.U8(course.number);
        w.U8(static_cast<uint8_t>(course.kind));
        w.Text(course.folder);
        w.Text(course.name);
        w.Text(course.extraText);
        for (const auto& slot : course.slots) {
            w.I16(slot.first);
            w.I16(slot.second);
        }
    }
    return w.bytes;
}

// Looks for an earlier pattern under each of the eight orientations, plain first, and adds a new
// tile only when none matches. Tiles that came in directly through Add are not in the lookup, so
// they are never reused here.
GroundTileLibrary::Placement GroundTileLibrary::Place(const std::vector<uint8_t>& blocks)
{
    // The tile each orientation would need to show these blocks, at block scale: the
    // table maps local cell 0..63 to 63..0, so block b maps to block 7 - b.
    for (int row = 0; row < 8; ++row) {
        const int8_t* o = ORIENTATIONS[row];
        std::vector<uint8_t> needed(BLOCKS * BLOCKS);
        for (int bz = 0; bz < BLOCKS; ++bz) {
            for (int bx = 0; bx < BLOCKS; ++bx) {
                // Any nonzero offset in the table becomes 7 at block scale. With row 1 (flipX),
                // block bx = 2, bz = 5 lands at tx = 7 - 2 = 5, tz = 5, so needed[45] takes
                // blocks[42].
                const int tx = (o[0] ? BLOCKS - 1 : 0) + (o[2] * bx) + (o[3] * bz);
                const int tz = (o[1] ? BLOCKS - 1 : 0) + (o[4] * bx) + (o[5] * bz);
                needed[(tz * BLOCKS) + tx] = blocks[(bz * BLOCKS) + bx];
            }
        }
        const auto found = byBlocks_.find(needed);
        // The row number's bits are the flags: row 5 is swap 1, flipZ 0, flipX 1.
        if (found != byBlocks_.end())
            return {found->second, static_cast<uint8_t>((row >> 2) & 1), static_cast<uint8_t>((row >> 1) & 1),
                    static_cast<uint8_t>(row & 1)};
    }
    // Each block type is spread over its square of cells: cell x = 19, z = 9 takes blocks[1 * 8 +
    // 2], block 10.
    GroundTileTypes types(GROUND_TILE_SIDE * GROUND_TILE_SIDE);
    for (int z = 0; z < GROUND_TILE_SIDE; ++z)
        for (int x = 0; x < GROUND_TILE_SIDE; ++x)
            types[(z * GROUND_TILE_SIDE) + x] = blocks[((z / BLOCK_CELLS) * BLOCKS) + (x / BLOCK_CELLS)];
    const int32_t index = Add(types);
    // Keyed by the pattern as given, which matches the tile's unturned state; turned copies are
    // found by the search above.
    byBlocks_[blocks] = index;
    return {index, 0, 0, 0};
}

int32_t GroundTileLibrary::Add(const GroundTileTypes& types)
{
    tiles_.push_back(types);
    return static_cast<int32_t>(tiles_.size() - 1);
}

std::vector<uint8_t> GroundTileLibrary::Bytes() const
{
    std::vector<uint8_t> bytes(tiles_.size() * GROUND_TILE_BYTES, 0);
    for (size_t t = 0; t < tiles_.size(); ++t) {
        uint8_t* tile = bytes.data() + (t * GROUND_TILE_BYTES);
        for (int z = 0; z < GROUND_TILE_SIDE; ++z) {
            for (int x = 0; x < GROUND_TILE_SIDE; ++x) {
                // Two types share a byte, even x in the low half and odd x in the high half: x =
                // 5, z = 2 goes to the high half of byte 66. The OR relies on the buffer starting
                // at zero.
                const uint8_t type = tiles_[t][(z * GROUND_TILE_SIDE) + x] & 0x0F;
                tile[(32 * z) + (x / 2)] |= (x % 2 == 0) ? type : static_cast<uint8_t>(type << 4);
            }
        }
    }
    return bytes;
}

std::vector<uint8_t> HoleMapBytes(const HoleMapContent& content)
{
    ByteWriter w;
    w.bytes.assign(HOLE_MAP_HEADER_SIZE, 0);
    // This pointer holds only until the first append, which may move the buffer, so the whole
    // header is filled in before any section is written.
    uint8_t* header = w.bytes.data();
    WriteI32(header + 0, content.width);
    WriteI32(header + 4, content.height);
    WriteI32(header + 12, static_cast<int32_t>(content.contours.size()));
    WriteI32(header + 20, static_cast<int32_t>(content.targets.size()));
    WriteI32(header + 28, static_cast<int32_t>(content.tees.size()));
    WriteI32(header + 36, static_cast<int32_t>(content.objects.size()));
    WriteI32(header + 44, static_cast<int32_t>(content.pins.size()));
    WriteI32(header + 52, static_cast<int32_t>(content.waypoints.size()));
    WriteI32(header + 56, static_cast<int32_t>(content.sparePointsA.size()));
    WriteI32(header + 60, static_cast<int32_t>(content.sparePointsB.size()));
    WriteI32(header + 76, content.windDirection);
    header[80] = content.ambience;

    // Each cell takes 33 bytes. Nothing here compares the number of cells with width * height, so
    // the caller must keep them equal.
    for (const MapTile& cell : content.cells) {
        w.I32(cell.baseHeight);
        w.I32(cell.groundTile);
        w.U8(cell.swap);
        w.U8(cell.flipZ);
        w.U8(cell.flipX);
        w.U8(cell.blocked);
        w.U8(cell.ambientLevel);
        w.I16(cell.firstObject);
        w.I16(cell.objectCountInCell);
        w.I32(cell.lowHeight);
        w.I32(cell.spare1);
        w.I32(cell.highHeight);
        w.I32(cell.spare2);
    }
    w.U16(static_cast<uint16_t>(content.contours.size()));
    for (const HoleMapContent::Contour& set : content.contours) {
        w.U16(static_cast<uint16_t>(set.segments.size()));
        // An empty set is just its zero segment count: no point count follows, and any points it
        // holds are left out.
        if (set.segments.empty())
            continue;
        w.U16(static_cast<uint16_t>(set.points.size()));
        for (const ContourSegment& s : set.segments) {
            w.U16(s.first);
            w.U16(s.second);
        }
        for (const ContourPoint& p : set.points) {
            w.I32(p.x);
            w.I32(p.z);
            w.I32(p.height);
        }
    }
    // Written in the given order, since the cells' firstObject values refer to positions in this
    // list.
    for (const HoleObject& object : content.objects) {
        w.U8(object.kind);
        w.I32(object.top);
        w.I32(object.radius);
        w.I32(object.spare);
        w.I32(object.x);
        w.I32(object.z);
    }
    for (const TeeRecord& tee : content.tees) {
        w.U8(tee.kind);
        w.I32(tee.x);
        w.I32(tee.z);
    }
    for (const PinRecord& pin : content.pins) {
        w.I32(pin.x);
        w.I32(pin.z);
    }
    w.Points(content.waypoints);
    w.Points(content.sparePointsA);
    w.Points(content.sparePointsB);
    // Targets come last, although their count stands second among the header's counts.
    w.Points(content.targets);
    return w.bytes;
}

std::vector<uint8_t> TerrainBytes(int cells, int samplesPerCell, int blocksPerCell, const std::vector<double>& heights,
                                  const std::vector<uint8_t>& groundTypes, const std::vector<HoleObject>& objects)
{
    ByteWriter w;
    w.bytes.insert(w.bytes.end(), TERRAIN_MAGIC, TERRAIN_MAGIC + 4);
    w.U16(TERRAIN_VERSION);
    w.U16(static_cast<uint16_t>(cells));
    w.U16(static_cast<uint16_t>(samplesPerCell));
    w.U16(static_cast<uint16_t>(blocksPerCell));
    // 440 game units become 8192 library units. Neither heights nor ground types get a count of
    // their own, so their lengths must agree with the dimensions written above.
    for (double h : heights)
        w.Float(static_cast<float>((h * 8192.0) / 440.0));
    const size_t blockCount = groundTypes.size();
    for (size_t i = 0; i < blockCount; i += 2) {
        const uint8_t low = groundTypes[i] & 0x0F;
        // An odd last type is paired with 0: types 3, 5, 2 give bytes 0x53 and 0x02.
        const uint8_t high = (i + 1 < blockCount) ? (groundTypes[i + 1] & 0x0F) : 0;
        w.U8(static_cast<uint8_t>(low | (high << 4)));
    }
    const auto library = [](double gameUnits) { return static_cast<float>((gameUnits * 8192.0) / 440.0); };
    w.U16(static_cast<uint16_t>(objects.size()));
    for (const HoleObject& object : objects) {
        w.U8(object.kind);
        w.Float(library(object.x));
        // Depth runs the opposite way in the library, so a larger z gives a smaller value; the
        // other fields are only scaled.
        w.Float(static_cast<float>(TERRAIN_DEPTH_ORIGIN) - library(object.z));
        w.Float(library(object.top));
        w.Float(library(object.radius));
    }
    return w.bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, so there is nothing to create and ec stays clear.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    FILE* file = ec ? nullptr : std::fopen(path.c_str(), "wb");
    // An empty file has no data to hand fwrite (its pointer may be null).
    bool ok = file && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    // Closing flushes buffered data, so a write error may first appear here; the file is closed
    // even after a short write.
    if (file && std::fclose(file) != 0)
        ok = false;
    if (!ok && error)
        *error = "cannot write " + path;
    return ok;
}
