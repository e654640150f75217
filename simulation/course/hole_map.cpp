// Hole map files. The 81-byte header is the stored record, whose 4-byte pointer slots
// are skipped; the sections follow with no padding: cells, contour sets, objects, tees,
// pins, waypoints with the two spare lists, targets. Every record is read field by
// field, and nothing is kept until the whole file has been found sound.
#include "simulation/course/hole_map.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/memory.h"

// Turns the bytes of a hole map file into arrays hung on a HoleMap, and looks up cells, tees and
// pins in the current one. MapLoadFile fetches the file and passes it to ParseHoleMap, which
// resets the map and sends one Reader through the section readers. They share the reader's offset,
// so they must run in file order, and ReadObjects also needs the cells that ReadCells stored. The
// first reader to return false ends the chain, and MapClear then frees whatever was already hung
// on the map. The lookups at the end work on CurrentHoleMap, which this code only reads.
HoleMap* CurrentHoleMap = nullptr;
ContourSet* CurrentContourSet = nullptr;

namespace {

// A little-endian cursor over the file's bytes. The read methods check no bounds, so a caller asks
// Has for a whole block first and then reads exactly that block.
struct Reader {
    const uint8_t* data;
    uint32_t size;
    uint32_t offset;
    std::string reason = {};  // of the first refusal that names one

    // Compares against the bytes left instead of adding to offset, so a huge request cannot wrap.
    // It needs offset to be at most size, or the subtraction itself would wrap.
    bool Has(uint64_t bytes) const { return bytes <= static_cast<uint64_t>(size - offset); }
    uint8_t U8() { return data[offset++]; }
    uint16_t U16()
    {
        const uint16_t value = static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
        offset += 2;
        return value;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32()
    {
        // Each byte is widened to unsigned before its shift, because a plain int shifted by 24
        // could run into the sign bit. The bytes B8 01 00 00 give 0x1B8, which is 440.
        const uint32_t value = static_cast<uint32_t>(data[offset]) | (static_cast<uint32_t>(data[offset + 1]) << 8)
                               | (static_cast<uint32_t>(data[offset + 2]) << 16)
                               | (static_cast<uint32_t>(data[offset + 3]) << 24);
        offset += 4;
        return static_cast<int32_t>(value);
    }
    int32_t I32At(uint32_t at) const
    {
        Reader peek{data, size, at};
        return peek.I32();
    }
};

// A zeroed array of count records; null for count 0. Sets *failed when memory runs out.
template <typename T>
T* NewArray(int32_t count, bool* failed)
{
    // failed is set here but not cleared, so a caller can make several arrays and test it once.
    // Callers check the count against the bytes left beforehand, which bounds the memory asked
    // for.
    if (count <= 0)
        return nullptr;
    T* array = static_cast<T*>(MemNew(static_cast<uint32_t>(static_cast<uint64_t>(count) * sizeof(T))));
    if (!array)
        *failed = true;
    else
        std::memset(static_cast<void*>(array), 0, static_cast<size_t>(count) * sizeof(T));
    return array;
}

// The spare lists are consulted by nothing, so only the points the game uses are checked.
bool ReadPoints(Reader& reader, int32_t count, WaypointRecord** out, bool* failed, bool checked = true)
{
    // A negative count would become a huge unsigned one here; ReadSections has already refused
    // those. A count of 0 passes and leaves the list null.
    if (!reader.Has(static_cast<uint64_t>(count) * POINT_RECORD_SIZE))
        return false;
    *out = NewArray<WaypointRecord>(count, failed);
    if (*failed)
        return false;
    // An unchecked list is still read to its end, since the list behind it starts at the offset
    // this loop leaves.
    for (int32_t i = 0; i < count; ++i) {
        (*out)[i].x = reader.I32();
        (*out)[i].z = reader.I32();
        if (checked && !InHoleArea((*out)[i].x, (*out)[i].z))
            return false;
    }
    return true;
}

bool ReadCells(Reader& reader, HoleMap* map, bool* failed)
{
    const int32_t cellCount = map->width * map->height;
    if (!reader.Has(static_cast<uint64_t>(cellCount) * MAP_TILE_SIZE))
        return false;
    map->tiles = NewArray<MapTile>(cellCount, failed);
    if (*failed)
        return false;
    for (int32_t i = 0; i < cellCount; ++i) {
        MapTile& cell = map->tiles[i];
        cell = DefaultMapTile(0);
        // The reads follow the stored order and add up to MAP_TILE_SIZE: 4 + 4 + 5 + 2 + 2 + 16 =
        // 33 bytes. The struct in memory is padded, so copying the block whole would misplace the
        // later fields.
        cell.baseHeight = reader.I32();
        cell.groundTile = reader.I32();
        // The orientation bytes index a table of eight rows: anything set means 1.
        cell.swap = reader.U8() != 0;
        cell.flipZ = reader.U8() != 0;
        cell.flipX = reader.U8() != 0;
        cell.blocked = reader.U8();
        cell.ambientLevel = reader.U8();
        cell.firstObject = reader.I16();
        cell.objectCountInCell = reader.I16();
        cell.lowHeight = reader.I32();
        cell.spare1 = reader.I32();
        cell.highHeight = reader.I32();
        cell.spare2 = reader.I32();
        // The queries divide by the height range.
        if (cell.groundTile < 0 || cell.lowHeight == cell.highHeight)
            return false;
    }
    return true;
}

// The section is a 16-bit set count, then for each set a segment count and, only when that is not
// 0, a point count, 4 bytes per segment and 12 per point.
bool ReadContours(Reader& reader, HoleMap* map, bool* failed)
{
    if (!reader.Has(2))
        return false;
    const uint16_t setCount = reader.U16();
    map->contourSetCount = setCount;
    if (setCount == 0)
        return true;
    map->contourSets = static_cast<ContourSet**>(MemNew(setCount * static_cast<uint32_t>(sizeof(ContourSet*))));
    if (!map->contourSets) {
        *failed = true;
        return false;
    }
    // The nulls matter twice: sets without segments keep theirs, and after a refusal
    // MapFreeContours skips the sets that were not reached.
    std::memset(map->contourSets, 0, setCount * sizeof(ContourSet*));
    for (uint16_t s = 0; s < setCount; ++s) {
        if (!reader.Has(2))
            return false;
        const uint16_t segmentCount = reader.U16();
        // Such a set is just these two bytes in the file, with no point count to read. Its entry
        // stays null, so the later sets keep their index.
        if (segmentCount == 0)
            continue;
        if (!reader.Has(2))
            return false;
        const uint16_t pointCount = reader.U16();
        if (!reader.Has((static_cast<uint64_t>(segmentCount) * 4) + (static_cast<uint64_t>(pointCount) * 12)))
            return false;
        ContourSet* set = static_cast<ContourSet*>(MemNew(sizeof(ContourSet)));
        if (!set) {
            *failed = true;
            return false;
        }
        std::memset(set, 0, sizeof *set);
        // Hung on the map before its arrays are filled, so that MapClear finds and frees it when a
        // later check fails.
        map->contourSets[s] = set;
        set->segmentCount = segmentCount;
        set->pointCount = pointCount;
        set->segments = NewArray<ContourSegment>(segmentCount, failed);
        set->points = NewArray<ContourPoint>(pointCount, failed);
        if (*failed)
            return false;
        for (uint16_t i = 0; i < segmentCount; ++i) {
            set->segments[i].first = reader.U16();
            set->segments[i].second = reader.U16();
            // Also refuses segments in a set with no points: an index is at least 0, so the first
            // one already fails.
            if (set->segments[i].first >= pointCount || set->segments[i].second >= pointCount)
                return false;
        }
        for (uint16_t i = 0; i < pointCount; ++i) {
            set->points[i].x = reader.I32();
            set->points[i].z = reader.I32();
            set->points[i].height = reader.I32();
            if (!InHoleArea(set->points[i].x, set->points[i].z) || !InHeightRange(set->points[i].height))
                return false;
        }
    }
    return true;
}

bool ReadObjects(Reader& reader, HoleMap* map, bool* failed)
{
    if (!reader.Has(static_cast<uint64_t>(map->objectCount) * HOLE_OBJECT_SIZE))
        return false;
    map->objects = NewArray<HoleObject>(map->objectCount, failed);
    if (*failed)
        return false;
    for (int32_t i = 0; i < map->objectCount; ++i) {
        HoleObject& object = map->objects[i];
        object.kind = reader.U8();
        object.top = reader.I32();
        object.radius = reader.I32();
        object.spare = reader.I32();
        object.x = reader.I32();
        object.z = reader.I32();
        // What the collision and avoidance arithmetic takes from an object, bounded by what
        // a course holds: its top is a height (16 bits, as every height of a ball's path),
        // its radius no wider than the hole's area, its centre on that area. The sums and
        // products of the flight (top + ground, top * 50, the squared distance within the
        // radius, distance << 8) then stay far inside 32 bits. The spare is never used.
        const char* wrong = nullptr;
        if (!InHeightRange(object.top))
            wrong = "top outside -32768..32767";
        else if (object.radius < 0 || object.radius > HOLE_AREA_HIGH - HOLE_AREA_LOW)
            wrong = "radius outside 0..29040";
        else if (!InHoleArea(object.x, object.z))
            wrong = "centre off the hole's area (-440..28600 each way)";
        if (wrong) {
            reader.reason = "object " + std::to_string(i) + "'s " + wrong;
            return false;
        }
    }
    // The collision and avoidance tests walk each cell's range; an empty range reads
    // nothing, wherever it starts.
    const int32_t cellCount = map->width * map->height;
    for (int32_t i = 0; i < cellCount; ++i) {
        const MapTile& cell = map->tiles[i];
        if (cell.objectCountInCell < 0)
            return false;
        // With 10 objects, a cell starting at 8 may hold 2 (8 + 2 = 10) but not 3. The sum is made
        // in 32 bits, as two 16-bit values could exceed their own range.
        if (cell.objectCountInCell > 0
            && (cell.firstObject < 0
                || static_cast<int32_t>(cell.firstObject) + cell.objectCountInCell > map->objectCount))
            return false;
    }
    return true;
}

bool ReadTees(Reader& reader, HoleMap* map, bool* failed)
{
    if (!reader.Has(static_cast<uint64_t>(map->teeCount) * TEE_RECORD_SIZE))
        return false;
    map->tees = NewArray<TeeRecord>(map->teeCount, failed);
    if (*failed)
        return false;
    for (int32_t i = 0; i < map->teeCount; ++i) {
        map->tees[i].kind = reader.U8();
        map->tees[i].x = reader.I32();
        map->tees[i].z = reader.I32();
        if (!InHoleArea(map->tees[i].x, map->tees[i].z))
            return false;
    }
    return true;
}

bool ReadPins(Reader& reader, HoleMap* map, bool* failed)
{
    if (!reader.Has(static_cast<uint64_t>(map->pinCount) * POINT_RECORD_SIZE))
        return false;
    map->pins = NewArray<PinRecord>(map->pinCount, failed);
    if (*failed)
        return false;
    for (int32_t i = 0; i < map->pinCount; ++i) {
        map->pins[i].x = reader.I32();
        map->pins[i].z = reader.I32();
        if (!InHoleArea(map->pins[i].x, map->pins[i].z))
            return false;
    }
    return true;
}

bool ReadSections(Reader& reader, HoleMap* map, bool* failed)
{
    if (!reader.Has(HOLE_MAP_HEADER_SIZE))
        return false;
    // I32At leaves the offset at 0, and the jumps between positions pass over the stored pointer
    // slots.
    map->width = reader.I32At(0);
    map->height = reader.I32At(4);
    map->targetCount = reader.I32At(20);
    map->teeCount = reader.I32At(28);
    map->objectCount = reader.I32At(36);
    map->pinCount = reader.I32At(44);
    map->waypointCount = reader.I32At(52);
    map->spareCountA = reader.I32At(56);
    map->spareCountB = reader.I32At(60);
    map->windDirection = reader.I32At(76);
    map->ambience = reader.data[80];
    // The reads above did not move the offset, so it is set by hand to the first cell, byte 81.
    reader.offset = HOLE_MAP_HEADER_SIZE;
    // The local-cell scale of the ground map and the clamps of the queries assume 64.
    if (map->width != HOLE_MAP_SIDE || map->height != HOLE_MAP_SIDE)
        return false;
    if (map->targetCount < 0 || map->teeCount < 0 || map->objectCount < 0 || map->pinCount < 0
        || map->waypointCount < 0 || map->spareCountA < 0 || map->spareCountB < 0)
        return false;
    // The && chain stops at the first failure and fixes the file order: targets come last although
    // their count stands first among the list counts in the header.
    return ReadCells(reader, map, failed) && ReadContours(reader, map, failed) && ReadObjects(reader, map, failed)
           && ReadTees(reader, map, failed) && ReadPins(reader, map, failed)
           && ReadPoints(reader, map->waypointCount, &map->waypoints, failed)
           && ReadPoints(reader, map->spareCountA, &map->sparePointsA, failed, false)
           && ReadPoints(reader, map->spareCountB, &map->sparePointsB, failed, false)
           && ReadPoints(reader, map->targetCount, &map->targets, failed);
}

}  // namespace

// MAP_CELL_SIZE / 3 is 146 after truncation, so a base height of 0 gives the range 0..146, which
// is not empty, as the queries need.
MapTile DefaultMapTile(int32_t baseHeight)
{
    MapTile cell{};
    cell.baseHeight = baseHeight;
    cell.ambientLevel = 128;
    cell.lowHeight = baseHeight;
    cell.highHeight = baseHeight + (MAP_CELL_SIZE / 3);
    cell.spare2 = 100;
    return cell;
}

// Call it on a fresh record or after the arrays are freed; on a loaded map it would lose the map's
// pointers to them.
void MapReset(HoleMap* map)
{
    std::memset(map, 0, sizeof *map);
    map->windDirection = 0;
    map->ambience = 2;
}

HoleMap* MapReload(HoleMap* map, const char* name)
{
    MapReset(map);
    if (name)
        (void)MapLoadFile(map, name);
    return map;
}

HoleMapResult MapLoadFile(HoleMap* map, const char* name)
{
    const std::string path = std::string(name) + ".MAP";
    uint32_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(LoadFile(path.c_str(), &size));
    if (!data)
        return HoleMapResult::MISSING;
    std::string reason;
    const HoleMapResult result = ParseHoleMap(map, data, size, &reason);
    FreeFileData(data);
    if (result == HoleMapResult::DAMAGED)
        fprintf(stderr, "hole map %s refused: %s\n", path.c_str(), reason.c_str());
    return result;
}

HoleMapResult ParseHoleMap(HoleMap* map, const uint8_t* data, uint32_t size, std::string* reason)
{
    MapReset(map);
    // Null data counts as size 0, so the header check in ReadSections refuses it before a byte is
    // read.
    Reader reader{data, data ? size : 0, 0};
    bool failed = false;
    if (!ReadSections(reader, map, &failed)) {
        MapClear(map);
        // Running out of memory is reported first; otherwise a reader's own reason, if it gave
        // one, and last the general text.
        if (reason)
            *reason = failed ? "out of memory"
                             : (reader.reason.empty() ? "sections that do not fit the file or hold values out of range"
                                                      : reader.reason);
        return HoleMapResult::DAMAGED;
    }
    return HoleMapResult::OK;
}

MapTile* MapGetTile(const HoleMap* map, int32_t tx, int32_t tz)
{
    if (!map || !map->tiles || tx < 0 || tx >= map->width || tz < 0 || tz >= map->height)
        return nullptr;
    return &map->tiles[(tz * map->width) + tx];
}

void MapFreeContours(HoleMap* map)
{
    if (map->contourSets) {
        for (int32_t i = 0; i < map->contourSetCount; ++i) {
            ContourSet* set = map->contourSets[i];
            if (!set)
                continue;
            MemFree(set->segments);
            MemFree(set->points);
            MemFree(set);
        }
        MemFree(map->contourSets);
    }
    map->contourSets = nullptr;
    map->contourSetCount = 0;
}

// Also runs on a half-read map, where unread sections have null arrays, so MemFree must accept
// null.
void MapClear(HoleMap* map)
{
    MapFreeContours(map);
    MemFree(map->tiles);
    MemFree(map->targets);
    MemFree(map->tees);
    MemFree(map->objects);
    MemFree(map->pins);
    MemFree(map->waypoints);
    MemFree(map->sparePointsA);
    MemFree(map->sparePointsB);
    MapReset(map);
}

void MapDestroy(HoleMap* map)
{
    MapClear(map);
}

// (70, 5) gives cell (0, 5), not null. On a reset map the width is 0, so even index 0 is outside
// and MapGetTile returns null.
MapTile* GetMapCell(int32_t tx, int32_t tz)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map)
        return nullptr;
    if (tx < 0 || tx >= map->width)
        tx = 0;
    if (tz < 0 || tz >= map->height)
        tz = 0;
    return MapGetTile(map, tx, tz);
}

// With 3 tees, 4 gives tee 1, and -1 gives (-1 + 3) % 3 = 2.
TeeRecord* GetTeeRecord(int32_t i)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || map->teeCount <= 0 || !map->tees)
        return nullptr;
    // Callers pass i >= 0; a negative one wraps instead of reading before the array.
    return &map->tees[((i % map->teeCount) + map->teeCount) % map->teeCount];
}

PinRecord* GetPinRecord(int32_t i)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || map->pinCount <= 0 || !map->pins)
        return nullptr;
    return &map->pins[((i % map->pinCount) + map->pinCount) % map->pinCount];
}
