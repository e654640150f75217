/*
 * Builds a settings file as one fixed-size byte block and writes such blocks to disk. The golfer
 * records follow from their index alone, while names, options and slots come from the caller's
 * description. The saves start from the same block, then enlarge it or overwrite its records.
 */
#include "tools/sampledata/settings_file.h"

#include "tools/sampledata/byte_fields.h"

#include <cstdio>
#include <cstring>

std::vector<uint8_t> SampleSettingsBytes(const SampleSettings& s)
{
    std::vector<uint8_t> b(SAMPLE_SETTINGS_SIZE, 0);
    // Two values share the byte: game type 1 with 2 players gives 0x21.
    b[0] = static_cast<uint8_t>((s.gameType & 0x0F) | ((s.playerCount & 0x0F) << 4));
    b[1] = 24;
    b[2] = 60;
    // The 88 records of 128 bytes end at 40 + 11264 = 11304, exactly where the created golfers'
    // names begin.
    for (int i = 0; i < 88; ++i) {
        const int r = SAMPLE_GOLFERS_OFFSET + (i * SAMPLE_GOLFER_RECORD_SIZE);
        const bool pro = i < 60;
        const bool created = i >= 84;
        Put16(b, r + 0, i % 4);                                     // tee order
        Put32(b, r + 2, pro ? 1000u * static_cast<uint32_t>(60 - i) : 0u);  // season money
        b[r + 10] = pro ? 2 : 0;                                    // category
        Put16(b, r + 11 + (2 * 17), i + 1);                         // previous rank
        b[r + 55] = static_cast<uint8_t>(i + 1);                    // rank
        b[r + 56] = created ? 0 : (pro ? 1 : 3);                    // class
        b[r + 57] = created ? 28 : (pro ? 0 : 12);                  // handicap
        b[r + 59] = 0x01 | (static_cast<uint8_t>(i % 3) << 3);      // male, texture set
        for (int k = 0; k < 16; ++k)
            Put32(b, r + 60 + (4 * k), static_cast<uint32_t>((i + k) % 8));
        Put32(b, r + 124, 0x3DF5C28Fu);                             // 0.12f
    }
    const uint8_t bag[16] = {1, 16, 0, 2, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};
    for (int c = 0; c < 4; ++c) {
        // Copying at most 17 characters into an 18-byte field leaves the last byte zero, so a long
        // name is cut but still terminated.
        std::strncpy(reinterpret_cast<char*>(&b[11304 + (18 * c)]), s.createdNames[c].c_str(), 17);
        std::memcpy(&b[SAMPLE_CREATED_CLUBS_OFFSET + (19 * c)], bag, sizeof bag);
        b[11452 + c] = 3;   // model index
        b[11456 + c] = 11;  // view script
        b[11460 + c] = 0;   // swing method
    }
    for (int w = 0; w < 35; ++w) {
        // These two words stay zero whatever optionWords holds there.
        if (w == 17 || w == 29)
            continue;
        Put16(b, SAMPLE_OPTION_WORDS_OFFSET + (2 * w), s.optionWords[w]);
    }
    Put16(b, 11538, s.computerPlayers);
    for (int k = 0; k < 4; ++k) {
        Put16(b, 11540 + (2 * k), s.optionSlots[k]);
        Put16(b, 11548 + (2 * k), s.slots[k]);
    }
    b[11560] = static_cast<uint8_t>(s.humanPlayers);
    std::strncpy(reinterpret_cast<char*>(&b[11561]), s.description.c_str(), 20);
    b[11582] = static_cast<uint8_t>(s.holeNumber);
    b[11583] = static_cast<uint8_t>(s.courseNumber);
    return b;
}

int WriteSampleFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered bytes may be lost then.
    return (std::fclose(file) == 0 && written) ? 1 : 0;
}
