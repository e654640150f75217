// Exact values of the fixed-point helpers. Many rows sit where a float intermediate, a
// turn of 2 pi, rounding instead of truncation, or floor instead of truncation toward
// zero gives a different integer.
#include "platform/core/fixed_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace {

TEST(FixedMath, CosineAndSineTruncateOnA6282Turn)
{
    struct {
        Angle16 angle;
        int cos;
        int sin;
    } cases[] = {
        {0, 65536, 0},
        {1, 65535, 6},  // cos is 65535.9997: a float cosine rounds it up to 65536
        {100, 65532, 628},
        {8192, 46347, 46334},
        {16384, 19, 65535},  // 6.282 per turn: a quarter turn falls short of pi / 2
        {32768, -65535, 38},  // -65535.988 truncates toward zero, not down
        {49152, -58, -65535},
        {65536, 65535, -77},  // not reduced: a full turn is not quite 2 pi
        {-1, 65535, -6},
        {-16384, 19, -65535},
        {-32768, -65535, -38},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cos16(c.angle), c.cos) << c.angle;
        EXPECT_EQ(Sin16(c.angle), c.sin) << c.angle;
    }
}

TEST(FixedMath, AngleFromTangentTruncates)
{
    struct {
        int tangent;
        Angle16 angle;
    } cases[] = {
        {0, 0},
        {6, 0},
        {7, 1},  // 1.114
        {-7, -1},  // -1.114 truncates toward zero
        {16921, 2635},  // 2635.9998: a float intermediate gives 2636
        {32768, 4836},
        {65536, 8193},  // 8193.55
        {-65536, -8193},
        {131072, 11550},
        {std::numeric_limits<int>::max(), 16386},
        {std::numeric_limits<int>::min(), -16386},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AngleFromTangent(c.tangent), c.angle) << c.tangent;
}

// The answers computed afresh, as every machine of a game computes them.
int ReferenceCos16(int a)
{
    return static_cast<int>(std::cos((static_cast<double>(a) * 6.282) / 65536.0) * 65536.0);
}

int ReferenceSin16(int a)
{
    return static_cast<int>(std::sin((static_cast<double>(a) * 6.282) / 65536.0) * 65536.0);
}

// Each of several threads walks the angles in its own order, so that slots are filled
// by one thread and read by another, and some are filled by two at once.
struct Mismatches {
    int cos = 0, sin = 0;
    int firstAngle = 0;
};

void CheckAngles(int first, int last, int stride, int start, Mismatches& out)
{
    const int count = last - first + 1;
    for (int n = 0; n < count; ++n) {
        const int a = first + static_cast<int>((static_cast<int64_t>(start) + (static_cast<int64_t>(n) * stride)) % count);
        const bool cosWrong = Cos16(a) != ReferenceCos16(a);
        const bool sinWrong = Sin16(a) != ReferenceSin16(a);
        if ((cosWrong || sinWrong) && out.cos + out.sin == 0)
            out.firstAngle = a;
        out.cos += cosWrong;
        out.sin += sinWrong;
    }
}

TEST(FixedMath, RememberedAnswersAreTheComputedOnes)
{
    // Beyond every range the answers are remembered over, on both sides; the strides are
    // prime to the count, so each thread meets every argument once.
    constexpr int FIRST = -140000;
    constexpr int LAST = 140000;
    const int strides[] = {1, 7919, 104729, 1};
    const int starts[] = {0, 17, 5, 140000};
    std::vector<Mismatches> results(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(CheckAngles, FIRST, LAST, strides[i], starts[i], std::ref(results[i]));
    for (auto& t : threads)
        t.join();
    for (const Mismatches& m : results) {
        EXPECT_EQ(m.cos, 0) << "first at " << m.firstAngle;
        EXPECT_EQ(m.sin, 0) << "first at " << m.firstAngle;
    }
    // Read again once every slot is filled, at the edges of what is remembered and far out.
    const int edges[] = {-32769, -32768, -32767, -1, 0, 1, 65535, 65536, 65537, 98303, 98304, 98305,
                         std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int a : edges) {
        EXPECT_EQ(Cos16(a), ReferenceCos16(a)) << a;
        EXPECT_EQ(Sin16(a), ReferenceSin16(a)) << a;
    }
}

TEST(FixedMath, IntSqrtTakesUnsigned)
{
    struct {
        uint32_t n;
        int root;
    } cases[] = {
        {0, 0},
        {1, 1},
        {3, 1},
        {4, 2},
        {15, 3},
        {16785408, 4096},  // 4097 squared less one: as a float it reads 4097 squared
        {16785409, 4097},
        {0x80000000u, 46340},  // negative as an int
        {0xFFFE0000u, 65534},  // 65535 squared less one: a float sqrt gives 65535
        {0xFFFE0001u, 65535},
        {0xFFFFFFFFu, 65535},  // a float sqrt gives 65536
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntSqrt(c.n), c.root) << c.n;
}

// The floor of the root for every 32-bit value: IntSqrt rises by one exactly at each
// square. The collision guard compares squares on that account (IntSqrt(n) < k exactly
// when n < k * k).
TEST(FixedMath, IntSqrtStepsUpExactlyAtEachSquare)
{
    int wrong = 0;
    for (uint32_t k = 1; k <= 65535 && wrong < 3; ++k) {
        const uint32_t square = k * k;
        if (IntSqrt(square - 1) != static_cast<int>(k) - 1 || IntSqrt(square) != static_cast<int>(k)) {
            ++wrong;
            ADD_FAILURE() << "at " << k << " squared";
        }
    }
}

TEST(FixedMath, AngleDeltaDoesNotWrapToATurn)
{
    EXPECT_EQ(AngleDelta(300, 100), -200);
    EXPECT_EQ(AngleDelta(100, 300), 200);
    EXPECT_EQ(AngleDelta(65000, 100), -64900);
    EXPECT_EQ(AngleDelta(-40000, 40000), 80000);
}

TEST(FixedMath, Atan2AngleCases)
{
    struct {
        int x;
        int y;
        Angle16 angle;
    } cases[] = {
        // The axes.
        {1, 0, 0},
        {1000, 0, 0},
        {0, -1, 0x4000},
        {-1, 0, 0x8000},
        {0, 1, 0xC000},
        {0, 1000, 49152},
        // The eight cases, a = AngleFromTangent(21845) = 3356 or the diagonal's 8193.
        {3, 1, -3356},  // |x| > |y|, x >= 0, y >= 0: negative
        {1000, 999, -8188},
        {3, -1, 3356},
        {-3, 1, 0x8000 + 3356},
        {-3, -1, 0x8000 - 3356},
        {1, 3, 0xC000 + 3356},
        {1000, 1000, 49152 + 8193},  // |x| = |y| counts as |x| <= |y|
        {1, -3, 0x4000 - 3356},
        {-1, 3, 0xC000 - 3356},
        {-1, -3, 0x4000 + 3356},
        {-1000, -1000, 0x4000 + 8193},
        // Extremes: |INT_MIN| and the products need more than 32 bits.
        {100000, 1, 0},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0x4000 - 8193},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 0x4000 + 8193},
        // No direction: settled as 0.
        {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Atan2Angle(c.x, c.y), c.angle) << c.x << ", " << c.y;
}

void ExpectMatrix(const Matrix34& actual, const float (&expected)[3][4])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(actual.m[i][j], expected[i][j]) << "row " << i << " column " << j;
}

Matrix34 Garbage()
{
    Matrix34 m;
    for (auto& row : m.m)
        for (auto& e : row)
            e = 12345.0f;
    return m;
}

TEST(FixedMath, RotationAndScaleMatricesWriteAllElements)
{
    Matrix34 m = Garbage();
    MakeRotationX(16384, m);
    ExpectMatrix(m, {{65536, 0, 0, 0}, {0, 19, -65535, 0}, {0, 65535, 19, 0}});
    m = Garbage();
    MakeRotationY(16384, m);
    ExpectMatrix(m, {{19, 0, 65535, 0}, {0, 65536, 0, 0}, {-65535, 0, 19, 0}});
    m = Garbage();
    MakeRotationZ(8192, m);
    ExpectMatrix(m, {{46347, -46334, 0, 0}, {46334, 46347, 0, 0}, {0, 0, 65536, 0}});
    m = Garbage();
    MakeRotationZ(0, m);
    ExpectMatrix(m, {{65536, 0, 0, 0}, {0, 65536, 0, 0}, {0, 0, 65536, 0}});
    m = Garbage();
    MakeScaleMatrix(32768, m);
    ExpectMatrix(m, {{32768, 0, 0, 0}, {0, 32768, 0, 0}, {0, 0, 32768, 0}});
}

TEST(FixedMath, MatrixMultiplyAppliesAAfterB)
{
    Matrix34 a;
    Matrix34 b;
    MakeRotationZ(8192, a);
    MakeRotationZ(8192, b);
    Matrix34 r = Garbage();
    MatrixMultiply(a, b, r);
    // Two eighths of a 6.282 turn: close to, but not exactly, a quarter turn.
    ExpectMatrix(r, {{18.384597778320312f, -65534.7265625f, 0, 0},
                     {65534.7265625f, 18.384597778320312f, 0, 0},
                     {0, 0, 65536, 0}});

    // a's translation is added after its linear part moves b's translation.
    MakeRotationZ(16384, a);
    a.m[0][3] = 10.0f;
    a.m[1][3] = 20.0f;
    a.m[2][3] = 30.0f;
    MakeScaleMatrix(32768, b);
    b.m[0][3] = 100.0f;
    b.m[1][3] = 200.0f;
    b.m[2][3] = 300.0f;
    MatrixMultiply(a, b, r);
    ExpectMatrix(r, {{9.5f, -32767.5f, 0, -189.96795654296875f},
                     {32767.5f, 9.5f, 0, 120.05645751953125f},
                     {0, 0, 32768, 330}});
}

TEST(FixedMath, MatrixMultiplyKeepsDoubleIntermediates)
{
    Matrix34 a = {};
    Matrix34 b = {};
    // Row 0: 2^24 + 1 + 1 is 16777218, but summed in floats each 1 is lost to rounding.
    a.m[0][0] = 65536.0f;
    a.m[0][1] = 65536.0f;
    a.m[0][2] = 65536.0f;
    b.m[0][0] = 16777216.0f;
    b.m[1][0] = 1.0f;
    b.m[2][0] = 1.0f;
    // Row 1: each product (3e38) fits a float but their sum does not; each is divided by
    // 65536 before the sum.
    a.m[1][0] = 2e19f;
    a.m[1][1] = 2e19f;
    b.m[0][1] = 1.5e19f;
    b.m[1][1] = 1.5e19f;
    // Row 2: a product beyond any float, brought back in range by the division.
    a.m[2][0] = 1e30f;
    b.m[0][2] = 1e10f;
    Matrix34 r;
    MatrixMultiply(a, b, r);
    EXPECT_EQ(r.m[0][0], 16777218.0f);
    EXPECT_FLOAT_EQ(r.m[1][1], 9.1552734e33f);
    EXPECT_FLOAT_EQ(r.m[2][2], 1.5258789e35f);
}

TEST(FixedMath, TransformPoints)
{
    Matrix34 m;
    MakeRotationZ(16384, m);
    m.m[0][3] = 1.0f;
    m.m[1][3] = 2.0f;
    m.m[2][3] = 3.0f;
    const FloatVector source[2] = {{100, 0, 0}, {0, 0, 10}};
    FloatVector destination[3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    TransformPoints(source, destination, m, 2);
    EXPECT_EQ(destination[0].x, 1.02899169921875f);
    EXPECT_EQ(destination[0].y, 101.99847412109375f);
    EXPECT_EQ(destination[0].z, 3.0f);
    EXPECT_EQ(destination[1].x, 1.0f);
    EXPECT_EQ(destination[1].y, 2.0f);
    EXPECT_EQ(destination[1].z, 13.0f);
    EXPECT_EQ(destination[2].x, 7.0f) << "only count points are written";

    // 2^24 + 1 + 0.5 rounds once to 16777218; float steps would stop at 16777216.
    Matrix34 sum = {{{65536, 65536, 0, 0.5f}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
    const FloatVector far[1] = {{16777216.0f, 1.0f, 0.0f}};
    TransformPoints(far, destination, sum, 1);
    EXPECT_EQ(destination[0].x, 16777218.0f);

    FloatVector untouched = {7, 7, 7};
    TransformPoints(source, &untouched, m, 0);
    EXPECT_EQ(untouched.x, 7.0f);
}

TEST(FixedMath, VectorLengthTruncatesADoubleRoot)
{
    struct {
        FloatVector v;
        int length;
    } cases[] = {
        {{0, 0, 0}, 0},
        {{0.5f, 0.5f, 0}, 0},
        {{1, 1, 0}, 1},
        {{3, 4, 0}, 5},
        {{-3, 0, -4}, 5},
        {{2, 3, 6}, 7},
        {{4097, 0, 0}, 4097},  // 4097 squared is not a float: a float sum gives 4096
    };
    for (const auto& c : cases)
        EXPECT_EQ(VectorLength(c.v), c.length) << c.v.x << ", " << c.v.y << ", " << c.v.z;
}

TEST(FixedMath, NormaliseVectorUsesTheTruncatedLength)
{
    struct {
        FloatVector v;
        int length;
        FloatVector scaled;
    } cases[] = {
        {{3, 4, 0}, 5, {39321.6f, 52428.8f, 0}},
        {{-3, 0, -4}, 5, {-39321.6f, 0, -52428.8f}},
        {{1, 1, 0}, 1, {65536, 65536, 0}},  // divided by 1, not by 1.414
        {{4097, 0, 0}, 4097, {65536, 0, 0}},
        // Truncated length 0: settled as a zero vector and 0, with no division.
        {{0, 0, 0}, 0, {0, 0, 0}},
        {{0.5f, -0.5f, 0.25f}, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        FloatVector v = c.v;
        EXPECT_EQ(NormaliseVector(v), c.length) << c.v.x << ", " << c.v.y << ", " << c.v.z;
        EXPECT_EQ(v.x, c.scaled.x);
        EXPECT_EQ(v.y, c.scaled.y);
        EXPECT_EQ(v.z, c.scaled.z);
    }
}

TEST(FixedMath, LineDistanceOnTheGround)
{
    struct {
        FloatVector a;
        FloatVector b;
        FloatVector p;
        int distance;
    } cases[] = {
        {{-100, 0, 50}, {100, 0, 50}, {0, 0, 150}, 100},
        {{100, 0, 50}, {-100, 0, 50}, {0, 0, 150}, 100},
        // The line's offset truncates first: 150.1 - 50 = 100.1, not 150.1 - 50.9.
        {{-100, 0, 50.9f}, {100, 0, 50.9f}, {0, 0, 150.1f}, 100},
        // Beneath the line: -49.5 - 50 = -99.5 truncates toward zero to 99.
        {{-100, 0, 50.9f}, {100, 0, 50.9f}, {0, 0, -49.5f}, 99},
        {{0, 0, 0}, {3, 0, 4}, {100, 0, 0}, 80},
        {{10, 0, 20}, {40, 0, 60}, {110, 0, 20}, 80},
        {{0, 0, 0}, {3, 0, 4}, {300, 0, 400}, 0},
        // a = b, or less than one unit apart: settled as the distance from p to a.
        {{10, 0, 10}, {10, 0, 10}, {13, 0, 14}, 5},
        {{10, 0, 10}, {10.5f, 0, 10}, {13, 0, 14}, 5},
        {{10, 0, 10}, {10, 0, 10}, {10, 0, 10}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineDistance(c.a, c.b, c.p), c.distance) << c.p.x << ", " << c.p.z;
}

TEST(FixedMath, VectorAngleOnTheGround)
{
    struct {
        int32_t x;
        int32_t z;
        Angle16 angle;
    } cases[] = {
        // The axes and the diagonals: 0 is -z, 16384 +x, 32768 +z, 49152 -x.
        {0, -5, 2059},  // zero x counts as 1: AngleFromTangent(65536 / 5)
        {5, 0, 18443},
        {0, 5, 30709},
        {-5, 0, 47093},
        {0, 0, 16384 + 8193},  // both count as 1: the value for (1, 1)
        {0, -1, 16384 - 8193},
        {300, -300, 16384 - 8193},
        {-1, -1, 49152 + 8193},
        // |x| < |z|.
        {3, -4, 6713},
        {-3, -4, -6713},
        {3, 4, 26055},
        {-3, 4, 39481},
        {100, -100000, 10},  // just right of -z
        {-100, -100000, -10},  // just left: negative, callers keep 16 bits
        // |x| >= |z|.
        {4, -3, 9671},
        {4, 3, 23097},
        {-4, -3, 55865},
        {-4, 3, 42439},
        // Beyond 16 bits the ratio is still taken in full.
        {100000, 70000, 22755},
        {-70000, 100000, 39139},
    };
    for (const auto& c : cases) {
        const IntVector v = {c.x, 123456, c.z};
        EXPECT_EQ(VectorAngle(v), c.angle) << c.x << ", " << c.z;
    }
}

TEST(FixedMath, PackedToWorldTruncatesEachHalf)
{
    struct {
        int32_t packed;
        int32_t units;
    } cases[] = {
        {0, 0},
        {65536, 44},
        {-65536, -44},
        {32768, 22},
        {98304, 66},
        {-98304, -66},
        {-1, -1},  // 43 from the low half, -44 from the high half
        {0x10000 + 0xFFFF, 87},
        {std::numeric_limits<int32_t>::max(), 1441791},
        {std::numeric_limits<int32_t>::min(), -1441792},
    };
    for (const auto& c : cases) {
        int32_t x = 7;
        int32_t z = 7;
        PackedToWorld(x, z, c.packed, 65536 * 2);
        EXPECT_EQ(x, c.units) << c.packed;
        EXPECT_EQ(z, 88);
        PackedToWorld(x, z, 0, c.packed);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(z, c.units) << c.packed;
    }
}

TEST(FixedMath, FixedArcTan)
{
    struct {
        int t;
        int angle;
    } cases[] = {
        {0, 0},
        {1, 0},
        {2048, 302},
        {4096, 512},
        {4097, 512},  // 1024 - (AngleFromTangent(4095 * 16) >> 4)
        {8192, 722},  // 1024 - 302
        {12288, 815},
        {1 << 30, 1024},  // the reciprocal truncates to 0
        {std::numeric_limits<int>::max(), 1024},
        // The shift is arithmetic: -2 >> 4 is -1, -8193 >> 4 is -513.
        {-1, -1},
        {-4096, -513},
        {-8192, -722},
        // t * 16 beyond 32 bits still gives the angle of t.
        {-(1 << 28), -1025},
        {std::numeric_limits<int>::min(), -1025},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedArcTan(c.t), c.angle) << c.t;
}

TEST(FixedMath, FixedNormalise)
{
    struct {
        IntVector v;
        IntVector out;
    } cases[] = {
        {{4096, 0, 0}, {4096, 0, 0}},
        {{0, -7, 0}, {0, -4096, 0}},
        {{3, 4, 0}, {2457, 3276, 0}},
        {{-3, -4, 0}, {-2457, -3276, 0}},  // toward zero, not down
        {{1, 1, 1}, {2364, 2364, 2364}},
        {{148, 31, 0}, {4008, 839, 0}},  // the length is a float: a double gives 4009
        {{214, 153, 0}, {3332, 2382, 0}},  // and here 3331
        {{0, 0, 0}, {0, 0, 0}},
        // 3.2e9 overflows a signed sum; unsigned it is still the true length.
        {{40000, 40000, 0}, {2896, 2896, 0}},
        // 5e9 wraps to 705032704: a short length, but the same on every machine.
        {{50000, 50000, 0}, {7713, 7713, 0}},
        // 65536 squared wraps to 0: treated as the zero vector.
        {{65536, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        IntVector out = {7, 7, 7};
        FixedNormalise(c.v, out);
        EXPECT_EQ(out.x, c.out.x) << c.v.x << ", " << c.v.y << ", " << c.v.z;
        EXPECT_EQ(out.y, c.out.y) << c.v.x << ", " << c.v.y << ", " << c.v.z;
        EXPECT_EQ(out.z, c.out.z) << c.v.x << ", " << c.v.y << ", " << c.v.z;
    }
}

TEST(FixedMath, FixedCrossProduct)
{
    struct {
        IntVector a;
        IntVector b;
        IntVector out;
    } cases[] = {
        {{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}},
        {{0, 4096, 0}, {4096, 0, 0}, {0, 0, -4096}},
        {{0, 0, 4096}, {4096, 0, 0}, {0, 4096, 0}},
        {{8192, 0, 0}, {0, 0, 2048}, {0, -4096, 0}},
        // Division truncates toward zero: -1 / 4096 is 0 and -4097 / 4096 is -1, where an
        // arithmetic shift gives -1 and -2.
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, -4097, 0}, {0, 0, -1}},
        // 50000 * 50000 wraps at 32 bits to -1794967296.
        {{0, 50000, 0}, {0, 0, 50000}, {-438224, 0, 0}},
        // 2.5e9 - (-2.5e9) = 5e9 wraps to 705032704.
        {{0, 50000, 50000}, {0, -50000, 50000}, {172127, 0, 0}},
    };
    for (const auto& c : cases) {
        IntVector out = {7, 7, 7};
        FixedCrossProduct(c.a, c.b, out);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.z, c.out.z);
    }
}

}  // namespace
