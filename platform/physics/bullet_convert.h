#pragma once
// Conversions between the engine's GLM types and Bullet's (internal to the physics module).
#include "platform/math/types.h"

#include <btBulletDynamicsCommon.h>

namespace mg {

inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) {
    Quat out;
    out.x = q.x();
    out.y = q.y();
    out.z = q.z();
    out.w = q.w();
    return out;
}
inline btTransform toBt(Vec3 position, const Quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }

}  // namespace mg
