// The library's golfer file "models.gss", made procedurally: the figures 0 to 12 by
// family and build, the static model "Table", and every animation group the game and
// its golfer viewer ask for, each clip made from key poses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleGroup {
    const char* name;
    int clips;
};

// The groups written, with their clip counts.
const std::vector<SampleGroup>& SampleAnimationGroups();

// The whole file.
std::vector<uint8_t> BuildGolferModelsFile();

// Frames of one clip of a group, GSS_FRAME_FLOATS each (empty for an unknown group or clip).
std::vector<float> SampleClipFrames(const std::string& group, int clip);
