/*
 * Pins down the scalar helpers, basic vector measures and Color comparison, mostly at the edges
 * where a plain formula would go wrong. Wrapping, angle differences and number formatting run as
 * tables of inputs and expected results; the rest are direct checks. The edges covered include
 * zero lengths, inverted or empty ranges, values beyond int, NaN and exact rounding ties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/math/mathf.h"

namespace mg {
namespace {

struct RepeatCase {
  float t;
  float length;
  float expected;
};

class Repeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(Repeat, wrapsIntoZeroToLength) {
  const float result = repeat(GetParam().t, GetParam().length);
  EXPECT_NEAR(result, GetParam().expected, 1e-4f);
  // A length of 0 leaves no half-open range to lie in, so that row checks only that the result is
  // 0.
  if (GetParam().length > 0.0f) {
    EXPECT_GE(result, 0.0f);
    // The upper end is excluded. For t = -1e-9 and length 360, adding 360 rounds to 360 itself in
    // float, so a plain wrap would return the length where 0 is expected.
    EXPECT_LT(result, GetParam().length);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, Repeat,
                         ::testing::Values(RepeatCase{5.0f, 3.0f, 2.0f}, RepeatCase{-1.0f, 3.0f, 2.0f},
                                           RepeatCase{3.0f, 3.0f, 0.0f}, RepeatCase{370.0f, 360.0f, 10.0f},
                                           RepeatCase{-10.0f, 360.0f, 350.0f}, RepeatCase{7.5f, 2.5f, 0.0f},
                                           RepeatCase{-1e-9f, 360.0f, 0.0f}, RepeatCase{0.25f, 1.0f, 0.25f},
                                           RepeatCase{4.0f, 0.0f, 0.0f}));

struct AngleCase {
  float current;
  float target;
  float expected;
};

class DeltaAngle : public ::testing::TestWithParam<AngleCase> {};

// Results lie above -180 and up to 180. A half turn comes out positive either way, so 0 to -180
// gives 180, while 0 to 181 gives -179.
TEST_P(DeltaAngle, givesTheShortestSignedTurn) {
  EXPECT_NEAR(deltaAngle(GetParam().current, GetParam().target), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Values, DeltaAngle,
                         ::testing::Values(AngleCase{10.0f, 350.0f, -20.0f}, AngleCase{350.0f, 10.0f, 20.0f},
                                           AngleCase{0.0f, 180.0f, 180.0f}, AngleCase{0.0f, -180.0f, 180.0f},
                                           AngleCase{0.0f, 540.0f, 180.0f}, AngleCase{0.0f, 181.0f, -179.0f},
                                           AngleCase{720.0f, 45.0f, 45.0f}, AngleCase{-30.0f, 30.0f, 60.0f}));

TEST(WrapAngle, bringsAnglesIntoTheirRanges) {
  struct Case {
    float degrees, in360, in180;
  };
  // The first range includes 0 but not 360, the second 180 but not -180. For -725, adding two
  // turns gives -5, which is in the second range, and a third gives 355 for the first.
  for (const Case c : {Case{0, 0, 0}, Case{360, 0, 0}, Case{-90, 270, -90}, Case{190, 190, -170},
                       Case{180, 180, 180}, Case{-180, 180, 180}, Case{725, 5, 5}, Case{-725, 355, -5}}) {
    EXPECT_NEAR(wrapAngle360(c.degrees), c.in360, 1e-4f) << c.degrees;
    EXPECT_NEAR(wrapAngle180(c.degrees), c.in180, 1e-4f) << c.degrees;
  }
}

TEST(Clamp, keepsValuesInsideTheRange) {
  EXPECT_EQ(clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(clamp(-1.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(clamp(2.0f, 0.0f, 3.0f), 2.0f);
  EXPECT_EQ(clamp(7, -3, 3), 3);
  EXPECT_EQ(clamp(-7, -3, 3), -3);
  EXPECT_EQ(clamp(5.0f, 4.0f, 1.0f), 4.0f);  // an inverted range gives its min
  // Comparisons with NaN are false, so the way clamp orders its tests decides the outcome. This
  // fixes it as the minimum.
  EXPECT_EQ(clamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f), 0.0f);
}

TEST(Clamp01, keepsFillAmountsInZeroToOne) {
  EXPECT_EQ(clamp01(1.06f), 1.0f);
  EXPECT_EQ(clamp01(-0.01f), 0.0f);
  EXPECT_EQ(clamp01(0.91f), 0.91f);
}

TEST(TruncToInt, dropsTheFractionTowardZero) {
  struct Case {
    float value;
    int expected;
  };
  // Casting a float outside the range of int, or NaN, is undefined in C++, so truncToInt has to
  // handle these first: it saturates at the int limits and turns NaN into 0.
  for (const Case c : {Case{2.7f, 2}, Case{-2.7f, -2}, Case{-0.5f, 0}, Case{0.99f, 0}, Case{-3.0f, -3},
                       Case{1e20f, std::numeric_limits<int>::max()}, Case{-1e20f, std::numeric_limits<int>::min()},
                       Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    EXPECT_EQ(truncToInt(c.value), c.expected) << c.value;
  }
}

TEST(Approximately, toleratesRoundOffOnly) {
  EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(approximately(0.0f, 0.0f));
  // The tolerance grows with the values: 0.5 at a million is a relative difference of 5e-7,
  // whereas 0.001 at 1 is too much.
  EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  // Near zero the tolerance is tiny, so even 1e-30 counts as different from 0.
  EXPECT_FALSE(approximately(0.0f, 1e-30f));
  EXPECT_TRUE(approximately(Vec3(1, 2, 3), Vec3(1, 2, 3.000001f)));
  EXPECT_FALSE(approximately(Vec3(1, 2, 3), Vec3(1, 2, 3.001f)));
}

TEST(InverseLerp, givesTheClampedFraction) {
  EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
  EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 5.0f), 0.0f);
  // A descending range works too: (12.5 - 20) / (10 - 20) = 0.75.
  EXPECT_FLOAT_EQ(inverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
  // An empty range gives 0 instead of dividing 0 by 0.
  EXPECT_FLOAT_EQ(inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

struct Fixed2Case {
  float value;
  const char* text;
};

class Fixed2 : public ::testing::TestWithParam<Fixed2Case> {};

// The values 0.125 and 0.375 are exact in binary and so true ties, which go to the even digit:
// 0.12 and 0.38. A negative value that rounds to zero keeps its sign, as in -0.00.
TEST_P(Fixed2, writesTwoDecimals) { EXPECT_EQ(fixed2(GetParam().value), GetParam().text); }

// 10.005f is stored as 10.00500011..., just above the midpoint; 2.675f as 2.67499995..., just below.
INSTANTIATE_TEST_SUITE_P(Values, Fixed2,
                         ::testing::Values(Fixed2Case{7.25f, "7.25"}, Fixed2Case{0.0f, "0.00"},
                                           Fixed2Case{9.9f, "9.90"}, Fixed2Case{75.4f, "75.40"},
                                           Fixed2Case{10.005f, "10.01"}, Fixed2Case{2.675f, "2.67"},
                                           Fixed2Case{0.125f, "0.12"}, Fixed2Case{0.375f, "0.38"},
                                           Fixed2Case{-7.25f, "-7.25"}, Fixed2Case{-0.001f, "-0.00"},
                                           Fixed2Case{1234.5f, "1234.50"}));

TEST(Vectors, measureAndNormaliseSafely) {
  EXPECT_FLOAT_EQ(distance({1, 2, 3}, {4, 6, 3}), 5.0f);
  EXPECT_FLOAT_EQ(dot({1, 2, 3}, {4, -5, 6}), 12.0f);
  EXPECT_EQ(normalized(Vec3(0.0f)), Vec3(0.0f));
  EXPECT_FLOAT_EQ(magnitude(normalized({3, 0, 4})), 1.0f);
  EXPECT_FLOAT_EQ(angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f);
  // A zero vector has no direction, so its angle to anything is defined as 0 and not NaN.
  EXPECT_FLOAT_EQ(angle(Vec3(0.0f), Vec3(0, 0, 1)), 0.0f);
}

TEST(Color, comparesByChannel) {
  EXPECT_EQ((Color{1.0f, 0.5f, 0.0f, 1.0f}), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_NE((Color{1.0f, 0.5f, 0.0f, 1.0f}), (Color{1.0f, 0.5f, 0.0f, 0.5f}));
  // A default colour is opaque.
  EXPECT_EQ(Color{}.a, 1.0f);
}

}  // namespace
}  // namespace mg
