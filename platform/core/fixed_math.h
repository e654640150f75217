// Fixed-point maths shared by the ball physics, aiming, cameras and drawing.
// Every machine of a network game must get the same bits from the same arguments: a
// turn is 6.282 radians (not 2 pi), intermediates are doubles, and every conversion to
// an integer truncates toward zero. None of these functions allocates; Cos16 and Sin16
// keep a memo of answers already computed (safe across threads), which gives the same
// bits as computing again.
#pragma once

#include <cmath>
#include <cstdint>

// An angle of 65536 units per turn (0x4000 a quarter turn); not reduced to 0..65535
// unless the caller masks it.
using Angle16 = int;

// 3 by 4 affine matrix, row-major. Columns 0 to 2 are the linear part with 1.0 stored
// as 65536.0; column 3 is a translation in plain units.
struct Matrix34 {
    float m[3][4];
};

// A float point or vector; components 0, 1, 2 are x, y, z.
struct FloatVector {
    float x, y, z;
};

// Three 32-bit components: a 12-bit vector (4096 = 1.0) for the Fixed* helpers, or a
// ground vector for VectorAngle.
struct IntVector {
    int32_t x, y, z;
};

// cos(a) scaled by 65536, truncated: Cos16(0) is 65536, Cos16(16384) is 19.
int Cos16(Angle16 a);

// sin(a) scaled by 65536, truncated: Sin16(16384) is 65535.
int Sin16(Angle16 a);

// The angle of a 16.16 tangent: 0 for 0, 8193 for 1.0, negative for a negative tangent.
Angle16 AngleFromTangent(int t);

// trunc(sqrt(n)), n taken as unsigned: 65535 for 0xFFFFFFFF. Inline: the ball physics
// takes a distance at every step. The root of any 32-bit value fits an int.
inline int IntSqrt(uint32_t n)
{
    return static_cast<int>(std::sqrt(static_cast<double>(n)));
}

// b - a, not wrapped to a turn (wraps only at 32 bits).
int AngleDelta(Angle16 a, Angle16 b);

// The direction of (x, y), that is atan2(-y, x): (1, 0) gives 0, (0, -1) 0x4000,
// (-1, 0) 0x8000, (0, 1) 0xC000; between (1, 0) and (1, 1) the result is negative
// (down to -8193). (0, 0) gives 0.
Angle16 Atan2Angle(int x, int y);

// Rotations about one axis and a uniform scale; each writes all 12 elements of m.
void MakeRotationX(Angle16 a, Matrix34& m);
void MakeRotationY(Angle16 a, Matrix34& m);
void MakeRotationZ(Angle16 a, Matrix34& m);
// f is the scale with 65536 = 1.0.
void MakeScaleMatrix(int f, Matrix34& m);

// r = a applied after b; each product is divided by 65536 before the sum.
void MatrixMultiply(const Matrix34& a, const Matrix34& b, Matrix34& r);

// destination[i] = m applied to source[i] for count points; the arrays must not overlap.
void TransformPoints(const FloatVector* source, FloatVector* destination, const Matrix34& m, int count);

// trunc(|v|).
int VectorLength(const FloatVector& v);

// Scales v to length 65536 and returns its truncated length from before. A vector whose
// truncated length is 0 becomes (0, 0, 0) and 0 is returned.
int NormaliseVector(FloatVector& v);

// Distance from p to the line through a and b on the ground (components x and z; y is
// 0 in all three). When a and b are less than one unit apart it is the distance to a.
int LineDistance(const FloatVector& a, const FloatVector& b, const FloatVector& p);

// The ground direction of v (x and z; y is not read): 0 towards -z, 16384 +x, 32768 +z,
// 49152 -x. Zero components count as 1. Just right of -z the result is a small negative
// angle; callers keep the low 16 bits.
Angle16 VectorAngle(const IntVector& v);

// 16.16 yards to game units (44 to the yard), each of x and z: one yard gives 44.
// Inline: every step of the ball physics converts its position.
inline void PackedToWorld(int32_t& outX, int32_t& outZ, int32_t x, int32_t z)
{
    // Each half truncates on its own: the sum of the truncations is what every machine
    // computes, the truncation of the sum is not.
    const auto units = [](int32_t packed) {
        const int32_t lo = static_cast<int32_t>(static_cast<uint32_t>(packed) & 0xFFFFu);
        const int32_t hi = packed >> 16;
        return (((lo * 440) >> 16) / 10) + ((hi * 440) / 10);
    };
    outX = units(x);
    outZ = units(z);
}

// The angle of a 12-bit tangent in 4096-per-turn units: 512 for 1.0, 722 for 2.0.
int FixedArcTan(int t);

// v scaled to length 4096; (0, 0, 0) when its length is 0. The sum of squares wraps at
// 32 bits (unsigned), so a vector too long for it gives a short, wrong length.
void FixedNormalise(const IntVector& v, IntVector& out);

// a x b / 4096, truncated toward zero; the products and differences wrap at 32 bits.
void FixedCrossProduct(const IntVector& a, const IntVector& b, IntVector& out);
