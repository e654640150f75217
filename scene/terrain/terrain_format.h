// The library's terrain file of one hole, written by the sample-data tool and read by
// the library. Little-endian, packed:
//   0   4 bytes  "BWTR"
//   4   u16      version (1 or 2)
//   6   u16      cells per side (C)
//   8   u16      height samples per cell side (S)
//  10   u16      ground blocks per cell side (B)
//  12   float32  ((C*S)+1)^2 vertex heights in library units, row by row
//       u8       ((C*B)^2 + 1) / 2 bytes of 4-bit ground types, row by row, the even
//                block in the low four bits
//   version 2 goes on with the hole's objects:
//       u16      object count N
//       N times  u8 kind, float32 X, float32 Z, float32 top, float32 radius (library
//                units; top is the height above the ground)
// Rows run with the depth D = 524288 - Z (the game's z direction), columns with X; the
// first row and column sit at the map's corner (X = 0, D = 0). One cell is 8192 units.
#pragma once

#include <cstdint>

constexpr char TERRAIN_MAGIC[4] = {'B', 'W', 'T', 'R'};
constexpr uint16_t TERRAIN_VERSION = 2;
constexpr uint16_t TERRAIN_VERSION_WITHOUT_OBJECTS = 1;
constexpr uint32_t TERRAIN_OBJECT_SIZE = 17;
constexpr uint32_t TERRAIN_HEADER_SIZE = 12;
constexpr int32_t TERRAIN_CELL_SIZE = 8192;  // library units per map cell
constexpr int32_t TERRAIN_DEPTH_ORIGIN = 524288;

// File name of a hole's terrain inside the library's data folder, library course and
// 1-based hole: "TERRAIN\C%02dH%02d.TER".
constexpr const char* TERRAIN_NAME_FORMAT = "TERRAIN\\C%02dH%02d.TER";
