#include "platform/core/fixed_math.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {

// The radians of one turn on every machine that shares a shot: 6.282, not 2 pi.
constexpr double RADIANS_PER_TURN = 6.282;
constexpr double ONE_16 = 65536.0;

// Truncates toward zero. C++ leaves NaN and out-of-range values undefined; they get the
// value the x86 conversion gives, so that every machine agrees even then.
int32_t Truncate(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t Wrap32(uint32_t value)
{
    return static_cast<int32_t>(value);
}

// |value| with the 32-bit wrap of the most negative value instead of overflow.
int32_t Magnitude(int32_t value)
{
    return (value < 0) ? Wrap32(0u - static_cast<uint32_t>(value)) : value;
}

// The angle of a tangent given as a ratio x 65536.
int32_t AngleOfTangent(double tangent)
{
    return Truncate((std::atan(tangent / ONE_16) * ONE_16) / RADIANS_PER_TURN);
}

double Dot(const FloatVector& a, const FloatVector& b)
{
    return (static_cast<double>(a.x) * b.x) + (static_cast<double>(a.y) * b.y) + (static_cast<double>(a.z) * b.z);
}

// p * q - r * s with every step wrapped at 32 bits, then / 4096 toward zero.
int32_t CrossTerm(int32_t p, int32_t q, int32_t r, int32_t s)
{
    const uint32_t left = static_cast<uint32_t>(p) * static_cast<uint32_t>(q);
    const uint32_t right = static_cast<uint32_t>(r) * static_cast<uint32_t>(s);
    return Wrap32(left - right) / 4096;
}

// The direct computations, each kept out of line so that a memo slot is filled by the
// very code that answers outside the memo.
[[gnu::noinline]] int32_t ComputeCos16(Angle16 a)
{
    const double radians = (static_cast<double>(a) * RADIANS_PER_TURN) / ONE_16;
    return Truncate(std::cos(radians) * ONE_16);
}

[[gnu::noinline]] int32_t ComputeSin16(Angle16 a)
{
    const double radians = (static_cast<double>(a) * RADIANS_PER_TURN) / ONE_16;
    return Truncate(std::sin(radians) * ONE_16);
}

// The shot search, the cameras and the walkers ask the same few ten thousand angles
// millions of times. The memo keeps each answer once computed. The functions are not
// periodic (a turn is 6.282 radians), so a slot is one exact argument. A slot is one
// atomic word written whole, so a thread never reads half of another's write; 0 means
// not computed yet, which no stored word can be (each half is offset to at least 1).
// Two threads filling one slot store the same word.
constexpr int32_t TRIG_MEMO_FIRST = -32768;  // what is asked lies almost all in -16384..65535
constexpr int32_t TRIG_MEMO_SIZE = 131072;
constexpr int32_t TRIG_OFFSET = 65537;  // both values lie in -65536..65536

std::atomic<uint64_t> TrigMemo[TRIG_MEMO_SIZE];

[[gnu::noinline]] uint64_t FillTrig(std::atomic<uint64_t>& slot, Angle16 a)
{
    const uint64_t cosPart = static_cast<uint32_t>(ComputeCos16(a) + TRIG_OFFSET);
    const uint64_t sinPart = static_cast<uint32_t>(ComputeSin16(a) + TRIG_OFFSET);
    const uint64_t word = (cosPart << 32) | sinPart;
    slot.store(word, std::memory_order_relaxed);
    return word;
}

// The memo word of a (cos in the high half, sin in the low), or 0 outside the memo.
inline uint64_t TrigWord(Angle16 a)
{
    const uint32_t index = static_cast<uint32_t>(a) - static_cast<uint32_t>(TRIG_MEMO_FIRST);
    if (index >= static_cast<uint32_t>(TRIG_MEMO_SIZE))
        return 0;
    std::atomic<uint64_t>& slot = TrigMemo[index];
    const uint64_t word = slot.load(std::memory_order_relaxed);
    return word != 0 ? word : FillTrig(slot, a);
}

}  // namespace

int Cos16(Angle16 a)
{
    const uint64_t word = TrigWord(a);
    if (word == 0)
        return ComputeCos16(a);
    return static_cast<int32_t>(word >> 32) - TRIG_OFFSET;
}

int Sin16(Angle16 a)
{
    const uint64_t word = TrigWord(a);
    if (word == 0)
        return ComputeSin16(a);
    return static_cast<int32_t>(word & 0xFFFFFFFFu) - TRIG_OFFSET;
}

Angle16 AngleFromTangent(int t)
{
    // Not remembered: the tangents asked are spread so thinly that a memo slot is read
    // from far memory about as slowly as the arc tangent is computed.
    return AngleOfTangent(t);
}

int AngleDelta(Angle16 a, Angle16 b)
{
    return Wrap32(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
}

Angle16 Atan2Angle(int x, int y)
{
    const int64_t ax = std::llabs(x);
    const int64_t ay = std::llabs(y);
    // The one direction that has no angle: give 0 rather than divide by zero.
    if (ax == 0 && ay == 0)
        return 0;
    // The ratio is at most 1.0, so t is 0..65536, and the integer division truncates
    // exactly where a double quotient would.
    if (ax > ay) {
        const Angle16 a = AngleFromTangent(static_cast<int>((ay * 65536) / ax));
        if (x >= 0)
            return (y >= 0) ? -a : a;
        return (y >= 0) ? (0x8000 + a) : (0x8000 - a);
    }
    const Angle16 a = AngleFromTangent(static_cast<int>((ax * 65536) / ay));
    if (x >= 0)
        return (y >= 0) ? (0xC000 + a) : (0x4000 - a);
    return (y >= 0) ? (0xC000 - a) : (0x4000 + a);
}

void MakeRotationX(Angle16 a, Matrix34& m)
{
    const float c = static_cast<float>(Cos16(a));
    const float s = static_cast<float>(Sin16(a));
    m = {{{65536.0f, 0.0f, 0.0f, 0.0f}, {0.0f, c, -s, 0.0f}, {0.0f, s, c, 0.0f}}};
}

void MakeRotationY(Angle16 a, Matrix34& m)
{
    const float c = static_cast<float>(Cos16(a));
    const float s = static_cast<float>(Sin16(a));
    m = {{{c, 0.0f, s, 0.0f}, {0.0f, 65536.0f, 0.0f, 0.0f}, {-s, 0.0f, c, 0.0f}}};
}

void MakeRotationZ(Angle16 a, Matrix34& m)
{
    const float c = static_cast<float>(Cos16(a));
    const float s = static_cast<float>(Sin16(a));
    m = {{{c, -s, 0.0f, 0.0f}, {s, c, 0.0f, 0.0f}, {0.0f, 0.0f, 65536.0f, 0.0f}}};
}

void MakeScaleMatrix(int f, Matrix34& m)
{
    const float d = static_cast<float>(f);
    m = {{{d, 0.0f, 0.0f, 0.0f}, {0.0f, d, 0.0f, 0.0f}, {0.0f, 0.0f, d, 0.0f}}};
}

void MatrixMultiply(const Matrix34& a, const Matrix34& b, Matrix34& r)
{
    // Built aside, so that a caller passing r as a or b still gets the product.
    Matrix34 product;
    for (int i = 0; i < 3; ++i) {
        const double a0 = a.m[i][0];
        const double a1 = a.m[i][1];
        const double a2 = a.m[i][2];
        for (int j = 0; j < 4; ++j) {
            // Each product is scaled down on its own before the sum.
            double sum = ((a0 * b.m[0][j]) / ONE_16) + ((a1 * b.m[1][j]) / ONE_16) + ((a2 * b.m[2][j]) / ONE_16);
            if (j == 3)
                sum += a.m[i][3];
            product.m[i][j] = static_cast<float>(sum);
        }
    }
    r = product;
}

void TransformPoints(const FloatVector* source, FloatVector* destination, const Matrix34& m, int count)
{
    for (int n = 0; n < count; ++n) {
        const double p[3] = {source[n].x, source[n].y, source[n].z};
        float q[3];
        for (int i = 0; i < 3; ++i) {
            const double sum = (m.m[i][0] * p[0]) + (m.m[i][1] * p[1]) + (m.m[i][2] * p[2]);
            q[i] = static_cast<float>((sum / ONE_16) + m.m[i][3]);
        }
        destination[n] = {q[0], q[1], q[2]};
    }
}

int VectorLength(const FloatVector& v)
{
    return Truncate(std::sqrt(Dot(v, v)));
}

int NormaliseVector(FloatVector& v)
{
    const int length = VectorLength(v);
    // No direction to scale to: the vector stays zero rather than being divided by 0.
    if (length == 0) {
        v = {0.0f, 0.0f, 0.0f};
        return 0;
    }
    const double scale = length;
    v.x = static_cast<float>((static_cast<double>(v.x) * ONE_16) / scale);
    v.y = static_cast<float>((static_cast<double>(v.y) * ONE_16) / scale);
    v.z = static_cast<float>((static_cast<double>(v.z) * ONE_16) / scale);
    return length;
}

int LineDistance(const FloatVector& a, const FloatVector& b, const FloatVector& p)
{
    FloatVector u = {b.x - a.x, b.y - a.y, b.z - a.z};
    // a and b name no line: the nearest point is a itself.
    if (NormaliseVector(u) == 0)
        return VectorLength({p.x - a.x, 0.0f, p.z - a.z});
    FloatVector normal = {-u.z, 0.0f, u.x};
    (void)NormaliseVector(normal);
    const double offset = Truncate(Dot(normal, a) / ONE_16);
    return Magnitude(Truncate((Dot(normal, p) / ONE_16) - offset));
}

Angle16 VectorAngle(const IntVector& v)
{
    const int64_t x = (v.x == 0) ? 1 : v.x;
    const int64_t z = (v.z == 0) ? 1 : v.z;
    const uint64_t ax = static_cast<uint64_t>((x < 0) ? -x : x);
    const uint64_t az = static_cast<uint64_t>((z < 0) ? -z : z);
    // In 64 bits: components beyond 16 bits still give their ratio, not a wrapped one.
    if (ax < az) {
        const Angle16 a = AngleFromTangent(static_cast<int>((ax * 65536u) / az));
        if (z < 0)
            return (x >= 0) ? a : -a;
        return (x < 0) ? (32768 + a) : (32768 - a);
    }
    const Angle16 a = AngleFromTangent(static_cast<int>((az * 65536u) / ax));
    if (x < 0)
        return (z < 0) ? (49152 + a) : (49152 - a);
    return (z < 0) ? (16384 - a) : (16384 + a);
}

int FixedArcTan(int t)
{
    if (t <= 4096)
        // t * 16 in 64 bits: a steep negative tangent must not wrap to a shallow one.
        return AngleOfTangent(static_cast<double>(static_cast<int64_t>(t) * 16)) >> 4;
    // Beyond 1.0: a quarter turn less the angle of the reciprocal.
    return 1024 - (AngleFromTangent((16777216 / t) * 16) >> 4);
}

void FixedNormalise(const IntVector& v, IntVector& out)
{
    const uint32_t x = static_cast<uint32_t>(v.x);
    const uint32_t y = static_cast<uint32_t>(v.y);
    const uint32_t z = static_cast<uint32_t>(v.z);
    const uint32_t sum = (x * x) + (y * y) + (z * z);
    const float length = static_cast<float>(std::sqrt(static_cast<double>(sum)));
    if (length == 0.0f) {
        out = {0, 0, 0};
        return;
    }
    out.x = Truncate((static_cast<double>(v.x) * 4096.0) / length);
    out.y = Truncate((static_cast<double>(v.y) * 4096.0) / length);
    out.z = Truncate((static_cast<double>(v.z) * 4096.0) / length);
}

void FixedCrossProduct(const IntVector& a, const IntVector& b, IntVector& out)
{
    // Built aside, so that out may be a or b.
    const IntVector r = {CrossTerm(a.y, b.z, a.z, b.y), CrossTerm(a.z, b.x, a.x, b.z), CrossTerm(a.x, b.y, a.y, b.x)};
    out = r;
}
