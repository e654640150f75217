// Golfer figures and clips from key poses. Poses are built in the golfer's body frame
// in metres (forward, left, up; the target of a shot on his left) and turned into the
// library's model frame: the walking group faces the model's forward, every clip the
// current golfer plays is turned an eighth of a turn to the right, because the game
// places the current golfer an eighth of a turn beyond the way a walker faces.
#include "tools/sampledata/golfer_models.h"

#include <cmath>
#include <cstring>

#include "scene/golfers/golfer_format.h"
#include "tools/sampledata/byte_fields.h"

namespace {

constexpr float UNITS_PER_METRE = 450.0f;
constexpr float PI = 3.14159265f;
constexpr float RATE = 30.0f;

struct V3 {
    float f, s, u;
};

V3 operator+(V3 a, V3 b) { return {a.f + b.f, a.s + b.s, a.u + b.u}; }
V3 operator-(V3 a, V3 b) { return {a.f - b.f, a.s - b.s, a.u - b.u}; }
V3 operator*(V3 a, float k) { return {a.f * k, a.s * k, a.u * k}; }
float Length(V3 a) { return std::sqrt((a.f * a.f) + (a.s * a.s) + (a.u * a.u)); }
V3 Unit(V3 a)
{
    const float l = Length(a);
    return l > 0 ? a * (1.0f / l) : a;
}

float Smooth(float t)
{
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3.0f - (2.0f * t));
}

float Lerp(float a, float b, float t) { return a + ((b - a) * t); }

struct Body {
    V3 j[JOINT_COUNT];
    V3 trophy{0, 0, 0};
    bool hasTrophy = false;
};

// A point turned about the vertical by `turn` (radians, positive toward the left).
V3 Turn(V3 p, float turn)
{
    const float c = std::cos(turn), s = std::sin(turn);
    return {(p.f * c) - (p.s * s), (p.f * s) + (p.s * c), p.u};
}

// Legs standing with feet apart; `flex` bends the knees, `hipTurn` turns the hips.
void Legs(Body* b, float flex, float hipTurn)
{
    b->j[JOINT_PELVIS] = {-0.06f, 0, 0.88f - (0.06f * flex)};
    for (int side = 0; side < 2; ++side) {
        const float s = side ? -1.0f : 1.0f;
        b->j[side ? JOINT_RIGHT_FOOT : JOINT_LEFT_FOOT] = {0, 0.23f * s, 0};
        b->j[side ? JOINT_RIGHT_KNEE : JOINT_LEFT_KNEE] = {0.04f + (0.1f * flex), 0.21f * s, 0.47f - (0.03f * flex)};
        b->j[side ? JOINT_RIGHT_HIP : JOINT_LEFT_HIP] =
            b->j[JOINT_PELVIS] + Turn(V3{0, 0.1f * s, -0.02f}, hipTurn);
    }
}

// Spine from the pelvis, bent forward by `bend`; shoulders turned by `turn`.
V3 Spine(Body* b, float bend, float turn, float female)
{
    const V3 dir{std::sin(bend), 0, std::cos(bend)};
    const V3 p = b->j[JOINT_PELVIS];
    b->j[JOINT_CHEST] = p + (dir * 0.36f);
    const V3 centre = p + (dir * 0.5f);
    b->j[JOINT_NECK] = p + (dir * 0.6f);
    b->j[JOINT_HEAD] = p + (dir * 0.74f);
    const float half = 0.19f - (0.02f * female);
    b->j[JOINT_LEFT_SHOULDER] = centre + Turn(V3{0, half, 0}, turn);
    b->j[JOINT_RIGHT_SHOULDER] = centre + Turn(V3{0, -half, 0}, turn);
    return centre;
}

// Elbows between shoulders and hands, bowed outward and down.
void Elbows(Body* b)
{
    for (int side = 0; side < 2; ++side) {
        const V3 sh = b->j[side ? JOINT_RIGHT_SHOULDER : JOINT_LEFT_SHOULDER];
        const V3 hand = b->j[side ? JOINT_RIGHT_HAND : JOINT_LEFT_HAND];
        const float s = side ? -1.0f : 1.0f;
        V3 mid = (sh + hand) * 0.5f;
        const float reach = Length(hand - sh);
        const float bow = reach < 0.58f ? std::sqrt(0.58f * 0.58f - (reach * reach)) * 0.5f : 0.0f;
        mid = mid + V3{0, 0.6f * bow * s, -0.8f * bow};
        b->j[side ? JOINT_RIGHT_ELBOW : JOINT_LEFT_ELBOW] = mid;
    }
}

struct Swing {
    float clubLength;  // metres
    float bend;        // spine tilt at address
    bool putt;
};

// A swing pose: the arms (angle `arm`) and the club (angle `club`) turn about the
// shoulders' centre in the plane through the ball and the line of play; 0 is the
// address, positive goes back (away from the target), negative through.
Body SwingPose(const Swing& w, float arm, float club, float female)
{
    Body b;
    const float turn = w.putt ? arm * 0.2f : std::fmax(-1.7f, std::fmin(1.6f, arm * 0.55f));
    Legs(&b, w.putt ? 0.4f : 0.7f, turn * 0.4f);
    const V3 centre = Spine(&b, w.bend, -turn, female);
    const float armLength = 0.6f;
    const V3 ball{0, 0, 0.02f};
    // The ball lies where the lever of arms and club meets the ground.
    const float drop = centre.u - ball.u;
    const float total = armLength + w.clubLength;
    const float reach = std::sqrt(std::fmax(0.01f, (total * total) - (drop * drop)));
    const V3 target{centre.f + reach, 0, ball.u};
    const V3 e = Unit(target - centre);
    const V3 back{0, -1, 0};
    auto lever = [&](float a) { return (e * std::cos(a)) + (back * std::sin(a)); };
    const V3 hands = centre + (lever(arm) * armLength);
    b.j[JOINT_LEFT_HAND] = hands;
    b.j[JOINT_RIGHT_HAND] = hands + (lever(club) * 0.08f);
    b.j[JOINT_CLUB_HEAD] = hands + (lever(club) * w.clubLength);
    // The head stays over the ball until the follow-through pulls it round.
    if (arm < -1.0f)
        b.j[JOINT_HEAD] = b.j[JOINT_HEAD] + V3{0, 0.05f * (-arm - 1.0f), 0.04f * (-arm - 1.0f)};
    Elbows(&b);
    return b;
}

// Standing at ease with the club: `look` turns the head, `waggle` swings the club head,
// `lean` rests both hands on a club planted in front.
Body StandPose(float look, float waggle, float lean, float female)
{
    Body b;
    Legs(&b, 0.1f, 0);
    Spine(&b, 0.08f + (0.1f * lean), 0, female);
    b.j[JOINT_HEAD] = b.j[JOINT_HEAD] + V3{0, 0.05f * std::sin(look), 0};
    if (lean > 0) {
        const V3 grip{Lerp(0.3f, 0.42f, lean), 0, Lerp(0.75f, 0.9f, lean)};
        b.j[JOINT_LEFT_HAND] = grip + V3{0, 0.02f, 0.02f};
        b.j[JOINT_RIGHT_HAND] = grip + V3{0, -0.02f, 0};
        b.j[JOINT_CLUB_HEAD] = {Lerp(0.6f, 0.45f, lean), Lerp(-0.3f, 0, lean), 0.02f};
    } else {
        const V3 grip{0.3f, -0.05f, 0.78f};
        b.j[JOINT_LEFT_HAND] = grip + V3{0, 0.03f, 0.04f};
        b.j[JOINT_RIGHT_HAND] = grip;
        b.j[JOINT_CLUB_HEAD] = {0.75f + (0.12f * std::sin(waggle)), -0.25f + (0.1f * std::cos(waggle)),
                                0.02f + (0.05f * std::fabs(std::sin(waggle)))};
    }
    Elbows(&b);
    return b;
}

// A walking step at `phase` (0..1 a whole cycle of two steps).
Body WalkPose(float phase, float female)
{
    Body b;
    const float a = std::sin(phase * 2.0f * PI);
    b.j[JOINT_PELVIS] = {0, 0, 0.9f - (0.02f * std::fabs(std::cos(phase * 2.0f * PI)))};
    for (int side = 0; side < 2; ++side) {
        const float s = side ? -1.0f : 1.0f;
        const float swing = 0.6f * a * s;  // the leg's angle forward
        const V3 hip = b.j[JOINT_PELVIS] + V3{0, 0.1f * s, -0.02f};
        const float lift = std::fmax(0.0f, std::sin((phase * 2.0f * PI) + (side ? PI : 0) + (PI / 2.0f))) * 0.08f;
        const V3 foot{std::sin(swing) * 0.88f, 0.12f * s, std::fmax(0.0f, 0.9f - (std::cos(swing) * 0.88f)) + lift};
        b.j[side ? JOINT_RIGHT_HIP : JOINT_LEFT_HIP] = hip;
        b.j[side ? JOINT_RIGHT_FOOT : JOINT_LEFT_FOOT] = foot;
        b.j[side ? JOINT_RIGHT_KNEE : JOINT_LEFT_KNEE] = ((hip + foot) * 0.5f) + V3{0.05f + lift, 0, 0};
    }
    Spine(&b, 0.05f, 0.1f * a, female);
    for (int side = 0; side < 2; ++side) {
        const float s = side ? -1.0f : 1.0f;
        const V3 shoulder = b.j[side ? JOINT_RIGHT_SHOULDER : JOINT_LEFT_SHOULDER];
        const float swing = -0.35f * a * s;
        b.j[side ? JOINT_RIGHT_HAND : JOINT_LEFT_HAND] = shoulder + V3{std::sin(swing) * 0.6f, 0.04f * s, -std::cos(swing) * 0.6f};
    }
    // The club carried in the right hand, head forward and low.
    b.j[JOINT_CLUB_HEAD] = b.j[JOINT_RIGHT_HAND] + V3{0.75f, -0.05f, -0.45f};
    Elbows(&b);
    return b;
}

// Bending down to the cup (depth 0..1), the right hand reaching the ground.
Body BendPose(float depth, float female)
{
    Body b;
    Legs(&b, 0.2f + (1.2f * depth), 0);
    b.j[JOINT_PELVIS] = b.j[JOINT_PELVIS] + V3{-0.15f * depth, 0, -0.25f * depth};
    for (int side = 0; side < 2; ++side)
        b.j[side ? JOINT_RIGHT_HIP : JOINT_LEFT_HIP] = b.j[JOINT_PELVIS] + V3{0, side ? -0.1f : 0.1f, -0.02f};
    Spine(&b, 0.1f + (1.1f * depth), 0, female);
    const V3 reach{Lerp(0.25f, 0.55f, depth), -0.08f, Lerp(0.8f, 0.02f, depth)};
    b.j[JOINT_RIGHT_HAND] = reach;
    b.j[JOINT_LEFT_HAND] = {0.2f, 0.25f, Lerp(0.8f, 0.45f, depth)};
    b.j[JOINT_CLUB_HEAD] = b.j[JOINT_LEFT_HAND] + V3{0.3f, 0.1f, -0.4f};
    Elbows(&b);
    return b;
}

// The trophy raised over the head (raise 0..1).
Body TrophyPose(float raise, float female)
{
    Body b;
    Legs(&b, 0.1f, 0);
    Spine(&b, 0.05f - (0.1f * raise), 0, female);
    const V3 cup{0.25f - (0.15f * raise), 0, Lerp(1.05f, 1.95f, raise)};
    b.j[JOINT_LEFT_HAND] = cup + V3{0, 0.08f, -0.08f};
    b.j[JOINT_RIGHT_HAND] = cup + V3{0, -0.08f, -0.08f};
    b.j[JOINT_CLUB_HEAD] = {0.1f, -0.35f, 0.02f};
    b.trophy = cup + V3{0, 0, 0.08f};
    b.hasTrophy = true;
    Elbows(&b);
    return b;
}

// One frame in the model frame: the body turned by `yaw`, in model units.
void Emit(const Body& b, float yaw, std::vector<float>* out)
{
    auto put = [&](V3 p) {
        const V3 t = Turn(p, yaw) * UNITS_PER_METRE;
        out->push_back(t.f);
        out->push_back(t.s);
        out->push_back(t.u);
    };
    for (int j = 0; j < JOINT_COUNT; ++j)
        put(b.j[j]);
    put(b.j[JOINT_CLUB_HEAD]);
    put(b.j[JOINT_LEFT_HAND].u < b.j[JOINT_RIGHT_HAND].u ? b.j[JOINT_LEFT_HAND] : b.j[JOINT_RIGHT_HAND]);
    if (b.hasTrophy)
        put(b.trophy);
    else
        put({0, 0, 0});
}

constexpr float STANCE_YAW = -PI / 4.0f;

enum class Kind { STANDARD, IDLE, SWING, PUTT, RETRIEVE, TROPHY, WALK };

struct GroupPlan {
    const char* name;
    int clips;
    Kind kind;
    float clubLength;
    int practice;  // first practice clip, -1 when the swing clips serve
};

// Every group of the game's name table and of the golfer viewer, with its clip count.
const GroupPlan PLANS[] = {
    {"STD", 18, Kind::STANDARD, 1.0f, -1}, {"TW", 10, Kind::IDLE, 1.1f, -1},   {"FW", 10, Kind::IDLE, 1.0f, -1},
    {"GW", 10, Kind::IDLE, 0.85f, -1},     {"NS", 16, Kind::SWING, 1.0f, -1},  {"FS", 6, Kind::SWING, 0.95f, -1},
    {"DS", 14, Kind::SWING, 1.0f, -1},     {"HS", 12, Kind::SWING, 0.95f, -1}, {"SS", 10, Kind::SWING, 0.9f, -1},
    {"CS", 6, Kind::SWING, 0.9f, -1},      {"CR", 6, Kind::SWING, 0.9f, -1},   {"PS", 8, Kind::SWING, 0.9f, 4},
    {"PU", 6, Kind::SWING, 0.9f, 4},       {"SP", 42, Kind::PUTT, 0.85f, -1},  {"HP", 42, Kind::PUTT, 0.85f, 3},
    {"BS", 12, Kind::SWING, 0.9f, 4},      {"US", 6, Kind::SWING, 1.0f, -1},   {"UI", 8, Kind::SWING, 1.0f, 4},
    {"DI", 4, Kind::SWING, 1.0f, -1},      {"AT", 8, Kind::RETRIEVE, 0, -1},   {"ASWING", 13, Kind::SWING, 1.0f, -1},
    {"LC", 16, Kind::SWING, 1.1f, 10},     {"CC", 16, Kind::SWING, 0.95f, 4},  {"HPS", 14, Kind::SWING, 0.9f, 10},
    {"ST", 16, Kind::SWING, 1.0f, 4},      {"TRO", 6, Kind::TROPHY, 0, -1},    {"PRAC", 4, Kind::SWING, 1.0f, -1},
    {"GOLFER", 6, Kind::WALK, 0, -1},      {"OB", 12, Kind::SWING, 1.0f, -1},
};

const GroupPlan* FindPlan(const std::string& name)
{
    for (const GroupPlan& p : PLANS)
        if (name == p.name)
            return &p;
    return nullptr;
}

// A swing phase: 0 back to the top, 1 down through impact, 2 into the finish, at an
// amplitude (1 a full swing).
void SwingClip(const Swing& w, int phase, float amplitude, std::vector<float>* out)
{
    const float top = (w.putt ? 0.35f : 2.45f) * amplitude;
    const float hinge = w.putt ? 0.0f : 1.75f * amplitude;
    const float finish = (w.putt ? -0.4f : -3.0f) * amplitude;
    const float seconds[3] = {w.putt ? 0.6f : 1.0f, w.putt ? 0.35f : 0.33f, w.putt ? 0.6f : 1.2f};
    const int frames = static_cast<int>(std::lround(seconds[phase] * RATE * (0.6f + (0.4f * amplitude))));
    for (int i = 0; i < frames; ++i) {
        const float t = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 1.0f;
        float arm = 0, club = 0;
        if (phase == 0) {
            arm = top * Smooth(t);
            club = arm + (hinge * Smooth((t * 1.4f) - 0.2f));
        } else if (phase == 1) {
            // Down in a rush, the wrists unhinging late: the club head meets the ball at the end.
            const float k = t * t;
            arm = top * (1.0f - k);
            club = arm + (hinge * (1.0f - Smooth(k * 1.05f)));
            if (i == frames - 1)
                arm = club = 0;
        } else {
            arm = finish * Smooth(t);
            club = arm - (hinge * 0.6f * Smooth(t));
        }
        Emit(SwingPose(w, arm, club, 0), STANCE_YAW, out);
    }
}

std::vector<float> ClipOf(const GroupPlan& plan, int clip)
{
    std::vector<float> out;
    if (clip < 0 || clip >= plan.clips)
        return out;
    const Swing full{1.0f, 0.6f, false};
    switch (plan.kind) {
    case Kind::STANDARD: {
        // Stances: the address of a club, settling in with a waggle of the knees; the club
        // head stays at the ball.
        const Swing w{0.9f + (0.02f * static_cast<float>(clip % 6)), 0.55f + (0.02f * static_cast<float>(clip % 4)),
                      clip == 10 || clip == 17};
        const Swing stance = w.putt ? Swing{0.85f, 0.85f, true} : w;
        for (int i = 0; i < 12; ++i)
            Emit(SwingPose(stance, 0, 0, 0), STANCE_YAW, &out);
        break;
    }
    case Kind::IDLE: {
        const int frames = 45 + (clip * 3);
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
            const float wave = std::sin(t * PI);
            if (clip % 3 == 0)
                Emit(StandPose(wave * 1.2f * ((clip & 1) ? -1.0f : 1.0f), 0, 0, 0), STANCE_YAW, &out);
            else if (clip % 3 == 1)
                Emit(StandPose(0, t * 4.0f * PI, 0, 0), STANCE_YAW, &out);
            else
                Emit(StandPose(0.3f * wave, 0, Smooth(wave * 2.0f), 0), STANCE_YAW, &out);
        }
        break;
    }
    case Kind::SWING:
    case Kind::PUTT: {
        const bool putt = plan.kind == Kind::PUTT;
        const Swing w = putt ? Swing{plan.clubLength, 0.85f, true} : Swing{plan.clubLength, full.bend, false};
        if (plan.practice >= 0 && (clip == plan.practice || clip == plan.practice + 1)) {
            SwingClip(w, clip == plan.practice ? 0 : 1, 0.6f, &out);
            break;
        }
        const float amplitude = 1.0f - (0.12f * static_cast<float>((clip / 3) % 6));
        SwingClip(w, clip % 3, amplitude, &out);
        break;
    }
    case Kind::RETRIEVE: {
        const int frames = 60 + (clip * 4);
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
            Emit(BendPose(Smooth(std::sin(t * PI) * 1.6f), 0), STANCE_YAW, &out);
        }
        break;
    }
    case Kind::TROPHY: {
        const int frames = 50 + (clip * 5);
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
            Emit(TrophyPose(Smooth(t * 1.5f), 0), STANCE_YAW, &out);
        }
        break;
    }
    case Kind::WALK: {
        if (clip == 0) {
            // Two steps of 1.1 m in 0.8 s: 132 game units a second.
            const int frames = 24;
            for (int i = 0; i < frames; ++i)
                Emit(WalkPose(static_cast<float>(i) / static_cast<float>(frames), 0), 0.0f, &out);
        } else {
            for (int i = 0; i < 10; ++i)
                Emit(StandPose(clip > 1 ? 0.3f * std::sin((i * PI) / 9.0f) : 0.0f, 0, 0, 0), 0.0f, &out);
        }
        break;
    }
    }
    return out;
}

struct FigureBuild {
    float height, width;
    uint32_t style;
};

// Models 0 to 12 by family and build; the 8-bit numbers draw the same figures as their twins.
const FigureBuild FIGURES[13] = {
    {1.0f, 1.0f, 0},  {0.94f, 0.9f, GSS_STYLE_FEMALE},  {1.0f, 1.0f, 0},  {0.94f, 0.9f, GSS_STYLE_FEMALE},
    {1.06f, 0.9f, 0}, {0.98f, 0.95f, GSS_STYLE_FEMALE}, {1.06f, 0.9f, 0}, {0.98f, 0.95f, GSS_STYLE_FEMALE},
    {1.02f, 1.0f, 0}, {1.0f, 1.25f, 0},                 {1.0f, 1.25f, 0}, {0.93f, 1.15f, 0},
    {0.93f, 1.15f, 0},
};

void PutName(std::vector<uint8_t>& b, size_t at, const char* name)
{
    for (size_t i = 0; i < static_cast<size_t>(GSS_NAME_SIZE) && name[i]; ++i)
        b[at + i] = static_cast<uint8_t>(name[i]);
}

void PutFloat(std::vector<uint8_t>& b, size_t at, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Put32(b, at, bits);
}

}  // namespace

const std::vector<SampleGroup>& SampleAnimationGroups()
{
    static const std::vector<SampleGroup> groups = [] {
        std::vector<SampleGroup> g;
        for (const GroupPlan& p : PLANS)
            g.push_back({p.name, p.clips});
        return g;
    }();
    return groups;
}

std::vector<float> SampleClipFrames(const std::string& group, int clip)
{
    const GroupPlan* plan = FindPlan(group);
    return plan ? ClipOf(*plan, clip) : std::vector<float>{};
}

std::vector<uint8_t> BuildGolferModelsFile()
{
    const uint32_t models = 13, statics = 1, groups = sizeof PLANS / sizeof PLANS[0];
    const size_t directory = GSS_HEADER_SIZE + (models * GSS_MODEL_SIZE) + (statics * GSS_STATIC_SIZE)
                             + (groups * GSS_GROUP_SIZE);
    std::vector<uint8_t> b(directory, 0);
    std::memcpy(b.data(), GSS_MAGIC, 4);
    Put32(b, 4, models);
    Put32(b, 8, statics);
    Put32(b, 12, groups);
    size_t at = GSS_HEADER_SIZE;
    for (uint32_t m = 0; m < models; ++m, at += GSS_MODEL_SIZE) {
        Put32(b, at, m);
        PutFloat(b, at + 4, FIGURES[m].height);
        PutFloat(b, at + 8, FIGURES[m].width);
        Put32(b, at + 12, FIGURES[m].style);
    }
    PutName(b, at, "Table");
    Put32(b, at + 16, GSS_STATIC_TABLE);
    PutFloat(b, at + 20, 30.0f);
    at += GSS_STATIC_SIZE;
    for (const GroupPlan& plan : PLANS) {
        const size_t start = b.size();
        b.resize(start + (4 * plan.clips));
        std::vector<float> all;
        for (int c = 0; c < plan.clips; ++c) {
            const std::vector<float> frames = ClipOf(plan, c);
            Put32(b, start + (4 * c), static_cast<uint32_t>(frames.size() / GSS_FRAME_FLOATS));
            all.insert(all.end(), frames.begin(), frames.end());
        }
        const size_t data = b.size();
        b.resize(data + (4 * all.size()));
        for (size_t k = 0; k < all.size(); ++k)
            PutFloat(b, data + (4 * k), all[k]);
        PutName(b, at, plan.name);
        PutFloat(b, at + 16, plan.kind == Kind::WALK ? 30.0f : RATE);
        Put32(b, at + 20, static_cast<uint32_t>(plan.clips));
        Put32(b, at + 24, static_cast<uint32_t>(start));
        Put32(b, at + 28, static_cast<uint32_t>(b.size() - start));
        at += GSS_GROUP_SIZE;
    }
    return b;
}
