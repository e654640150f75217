// The library's golfer file "models.gss": the figures (models by number), the static
// models by name and the animation groups with their clips of frames. Little-endian,
// every count and offset checked against the file's size when it is read.
//
//   0  "GSS2"
//   4  u32 model count, u32 static model count, u32 group count
//  16  models, 16 bytes each: u32 number, f32 height factor, f32 width factor, u32 style
//      (GSS_STYLE_* bits)
//      static models, 24 bytes each: char name[16] (NUL-padded), u32 kind, f32 size
//      groups, 32 bytes each: char name[16] (NUL-padded), f32 frames per second,
//      u32 clip count, u32 offset of the group's data, u32 size of it
//  group data: u32 frame count per clip, then every frame of every clip in order,
//      GSS_FRAME_FLOATS f32 each.
//
// A frame is given in the model frame, unscaled, as (forward, left, up): a figure placed
// with heading 0 faces library direction (0, -1) and turns with the heading. Its
// joints come first, then the club end, the lowest hand and the trophy offset.
// The offsets the library hands out are these points as (left, -forward, up).
//
// Looks: the figure's parts take their colours from these look values (the front end
// writes them in groups: skin 0, 7, 10, 11; shirt 1, 13; trousers 4; cap and shoes 12, 9;
// hair 8); skin looks choose one of 4 tones, the others one of 8 colours.
#pragma once

#include <cstdint>

inline constexpr char GSS_MAGIC[4] = {'G', 'S', 'S', '2'};
inline constexpr int GSS_HEADER_SIZE = 16;
inline constexpr int GSS_MODEL_SIZE = 16;
inline constexpr int GSS_STATIC_SIZE = 24;
inline constexpr int GSS_GROUP_SIZE = 32;
inline constexpr int GSS_NAME_SIZE = 16;
inline constexpr int GSS_MAX_CLIPS = 256;
inline constexpr int GSS_MAX_FRAMES = 4096;  // per clip

inline constexpr uint32_t GSS_STYLE_FEMALE = 1;  // longer hair, narrower shoulders
inline constexpr uint32_t GSS_STATIC_TABLE = 0;  // a table with a trophy on it

enum GolferJoint {
    JOINT_PELVIS,
    JOINT_CHEST,
    JOINT_NECK,
    JOINT_HEAD,
    JOINT_LEFT_SHOULDER,
    JOINT_LEFT_ELBOW,
    JOINT_LEFT_HAND,
    JOINT_RIGHT_SHOULDER,
    JOINT_RIGHT_ELBOW,
    JOINT_RIGHT_HAND,
    JOINT_LEFT_HIP,
    JOINT_LEFT_KNEE,
    JOINT_LEFT_FOOT,
    JOINT_RIGHT_HIP,
    JOINT_RIGHT_KNEE,
    JOINT_RIGHT_FOOT,
    JOINT_CLUB_HEAD,
    JOINT_COUNT
};

inline constexpr int GSS_FRAME_CLUB_END = JOINT_COUNT * 3;
inline constexpr int GSS_FRAME_LOWEST_HAND = GSS_FRAME_CLUB_END + 3;
inline constexpr int GSS_FRAME_TROPHY = GSS_FRAME_LOWEST_HAND + 3;
inline constexpr int GSS_FRAME_FLOATS = GSS_FRAME_TROPHY + 3;

// Look values by the part they colour.
enum GolferLook {
    LOOK_FACE = 0,
    LOOK_SHIRT = 1,
    LOOK_TROUSERS = 4,
    LOOK_HANDS = 7,
    LOOK_HAIR = 8,
    LOOK_SHOES = 9,
    LOOK_ARMS = 10,
    LOOK_NECK = 11,
    LOOK_CAP = 12,
    LOOK_SLEEVES = 13,
    LOOK_COUNT_USED = 15
};

// A standing figure is about this tall in model units (at scale 2.0, 2 yards).
inline constexpr float GSS_FIGURE_HEIGHT = 800.0f;
