/*
 * Checks the conversion from Euler angles in degrees to a quaternion and back, mostly by round
 * trips through quatFromEuler() and eulerAngles(). Angles that can be read in more than one way
 * are compared as rotations or through deltaAngle(), while the tests that fix the reported number
 * itself compare plainly. Readings must lie in [0, 360). Hand-worked axis cases pin the turning
 * directions and the order of roll, pitch and yaw, which a round trip alone would not catch if
 * both conversions shared the same mistake.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "tests/platform/math/expect_math.h"

namespace mg {
namespace {

using testing::sameRotation;
using testing::vecNear;

// Euler angles compared as angles: 359.9995 and -0.0005 are the same reading.
void expectSameAngles(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(deltaAngle(actual.x, expected.x), 0.0f, tolerance) << "pitch " << actual.x;
  EXPECT_NEAR(deltaAngle(actual.y, expected.y), 0.0f, tolerance) << "yaw " << actual.y;
  EXPECT_NEAR(deltaAngle(actual.z, expected.z), 0.0f, tolerance) << "roll " << actual.z;
}

// The range is half open: a full turn has to read as 0, so exactly 360 fails.
void expectInTurnRange(Vec3 angles) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(angles[i], 0.0f) << "component " << i;
    EXPECT_LT(angles[i], 360.0f) << "component " << i;
  }
}

struct EulerCase {
  // Pitch, yaw and roll in x, y and z. Values may lie outside one turn: a yaw of 720 matches a
  // reading of 0, and a roll of -370 one of 350.
  Vec3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, readsBackTheAnglesItWasBuiltFrom) {
  const Vec3 input = GetParam().degrees;
  const Vec3 read = eulerAngles(quatFromEuler(input));
  expectInTurnRange(read);
  expectSameAngles(read, input, 2e-3f);
  EXPECT_TRUE(sameRotation(quatFromEuler(read), quatFromEuler(input), 2e-3f));
}

// Pitch stays inside (-90, 90) so that the reading is unique.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0.0f, 0.0f, 0.0f}}, EulerCase{{1.791f, 179.191f, -5.095f}},
                                           EulerCase{{30.0f, 45.0f, 60.0f}}, EulerCase{{-30.0f, -45.0f, -60.0f}},
                                           EulerCase{{89.0f, 10.0f, 20.0f}}, EulerCase{{-89.0f, 270.0f, 359.0f}},
                                           EulerCase{{10.0f, 720.0f, -370.0f}}, EulerCase{{0.0f, 180.0f, 180.0f}},
                                           EulerCase{{45.0f, -135.0f, 90.0f}}));

TEST(EulerAngles, tyreRotationReadsBackWithRollWrappedIntoATurn) {
  // Compared as plain numbers, so the roll has to come back as -5.095 + 360 = 354.905, not as the
  // negative angle.
  const Vec3 read = eulerAngles(quatFromEuler(1.791f, 179.191f, -5.095f));
  EXPECT_NEAR(read.x, 1.791f, 1e-3f);
  EXPECT_NEAR(read.y, 179.191f, 1e-3f);
  EXPECT_NEAR(read.z, 354.905f, 1e-3f);
}

// The sweep takes pitch past 90 degrees, where the angles read back may differ from those put in:
// pitch 135 is the same rotation as pitch 45 with yaw 180 and roll 180. Only the range and the
// resulting rotation are therefore checked.
TEST(EulerAngles, everyReadingLiesInZeroTo360) {
  for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
    for (float y = -360.0f; y <= 360.0f; y += 45.0f) {
      for (float z = -360.0f; z <= 360.0f; z += 67.5f) {
        const Quat q = quatFromEuler(x, y, z);
        const Vec3 read = eulerAngles(q);
        SCOPED_TRACE(::testing::Message() << "euler " << x << ", " << y << ", " << z);
        expectInTurnRange(read);
        EXPECT_TRUE(sameRotation(quatFromEuler(read), q, 5e-3f));
      }
    }
  }
}

// Adding 360 to -1e-6 in float gives exactly 360, because neighbouring floats just below 360 are
// about 3e-5 apart. A plain wrap would thus break the upper bound.
TEST(EulerAngles, tinyNegativeAnglesReadAsZeroNot360) {
  const Vec3 read = eulerAngles(quatFromEuler(-1e-6f, -1e-6f, -1e-6f));
  expectInTurnRange(read);
}

// At these pitches yaw and roll turn about the same line, so they cannot be told apart: at pitch
// 90, yaw 30 with roll 20 equals yaw 10 with roll 0. The test asks for the pitch and the whole
// rotation, not for 30 and 20.
TEST(EulerAngles, straightUpOrDownKeepsTheRotation) {
  for (float pitch : {90.0f, -90.0f}) {
    const Quat q = quatFromEuler(pitch, 30.0f, 20.0f);
    const Vec3 read = eulerAngles(q);
    SCOPED_TRACE(pitch);
    expectInTurnRange(read);
    EXPECT_NEAR(deltaAngle(read.x, pitch), 0.0f, 1e-2f);
    EXPECT_TRUE(sameRotation(quatFromEuler(read), q, 2e-2f));
  }
}

TEST(EulerAngles, aNonUnitQuaternionReadsAsItsRotation) {
  const Quat q = quatFromEuler(20.0f, 40.0f, 60.0f);
  // Tripling the quaternion makes products of two components nine times larger, so the reading is
  // right only if the length is divided out.
  expectSameAngles(eulerAngles(q * 3.0f), {20.0f, 40.0f, 60.0f}, 1e-3f);
}

struct YawCase {
  float yaw;
  float expectedReading;
};

class YawReading : public ::testing::TestWithParam<YawCase> {};

TEST_P(YawReading, readsYawInZeroTo360) {
  // No deltaAngle() here: for a yaw of -90 only 270 passes, though -90 is the same direction.
  EXPECT_NEAR(eulerAngles(quatFromEuler(0.0f, GetParam().yaw, 0.0f)).y, GetParam().expectedReading, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Yaws, YawReading,
                         ::testing::Values(YawCase{0.0f, 0.0f}, YawCase{45.0f, 45.0f}, YawCase{179.0f, 179.0f},
                                           YawCase{181.0f, 181.0f}, YawCase{-90.0f, 270.0f},
                                           YawCase{359.5f, 359.5f}, YawCase{450.0f, 90.0f}));

// Where a local axis ends up; each expected vector is worked out by hand from the axis convention.
struct AxisCase {
  const char* name;
  Vec3 euler;
  Vec3 local;
  Vec3 world;
};

class EulerConvention : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EulerConvention, turnsLocalAxesAsDocumented) {
  EXPECT_TRUE(vecNear(quatFromEuler(GetParam().euler) * GetParam().local, GetParam().world, 1e-5f));
}

// The last three cases fix the order roll, pitch, yaw. With roll first, right goes up and yaw
// leaves it there; with yaw first, right would go to (0, 0, -1) and roll would leave it there.
INSTANTIATE_TEST_SUITE_P(
    Axes, EulerConvention,
    ::testing::Values(AxisCase{"positiveYawTurnsForwardToRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                      AxisCase{"negativeYawTurnsForwardToLeft", {0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
                      AxisCase{"positiveYawTurnsRightToBack", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                      AxisCase{"positivePitchLooksDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      AxisCase{"thirtyPitch", {30, 0, 0}, {0, 0, 1}, {0, -0.5f, 0.8660254f}},
                      AxisCase{"positiveRollLiftsRight", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                      AxisCase{"rollIsAppliedBeforeYaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                      AxisCase{"pitchIsAppliedBeforeYaw", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
                      AxisCase{"rollIsAppliedBeforePitch", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST(DirectionVectors, followTheRotation) {
  const Quat q = quatFromEuler(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(vecNear(forward(q), {1, 0, 0}, 1e-6f));
  EXPECT_TRUE(vecNear(right(q), {0, 0, -1}, 1e-6f));
  EXPECT_TRUE(vecNear(up(q), {0, 1, 0}, 1e-6f));
}

TEST(PitchYawRotation, placesAnOrbitCameraAboveAndBehindItsTarget) {
  const Vec3 holder{1.0f, 0.0f, 2.0f};
  // Pitching the offset by 30 degrees lifts it by 10 sin 30 = 5 and leaves it 10 cos 30 = 8.66
  // behind the holder.
  const Vec3 position = holder + quatFromEuler(30.0f, 0.0f, 0.0f) * Vec3(0.0f, 0.0f, -10.0f);
  EXPECT_TRUE(vecNear(position, {1.0f, 5.0f, 2.0f - 8.660254f}, 1e-4f));
}

TEST(RollReading, accumulatedTurnsAboutZReadBackInZeroTo360) {
  Quat cylinder = identityRotation();
  // Stops at 350 degrees, since a reading just under 360 after a full turn would fail a plain
  // comparison with 0.
  for (int step = 1; step <= 35; ++step) {
    cylinder = rotateLocal(cylinder, kWorldForward, 10.0f);
    EXPECT_NEAR(eulerAngles(cylinder).z, static_cast<float>(step * 10 % 360), 1e-2f) << "step " << step;
  }
  EXPECT_NEAR(eulerAngles(quatFromEuler(0.0f, 0.0f, -30.0f)).z, 330.0f, 1e-3f);
}

}  // namespace
}  // namespace mg
