/*
 * start() schedules dest() by name, so the string given to invoke() must match the one registered
 * in reflect().
 */
#include "props/lookat.h"

#include "platform/core/world.h"

namespace mg {

void Lookat::reflect(ClassBuilder<Lookat>& c) {
    c.field("destroytime", &Lookat::destroytime).op("dest", &Lookat::dest).callsLater({"dest"});
}

void Lookat::start() { invoke("dest", static_cast<float>(destroytime)); }

void Lookat::dest() { world().destroy(gameObject()); }

}  // namespace mg
