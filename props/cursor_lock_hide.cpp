/*
 * Hides the cursor once but renews the lock every frame, so a release elsewhere lasts only until
 * the next update.
 */
#include "props/cursor_lock_hide.h"

#include "platform/core/screen.h"

namespace mg {

void CursorLockHide::reflect(ClassBuilder<CursorLockHide>&) {}

void CursorLockHide::start() { screenOf(world()).showCursor(false); }

void CursorLockHide::update() { screenOf(world()).lockCursor(true); }

}  // namespace mg
