/*
 * Builds an Android share intent through the bridge and starts it from the current activity.
 * Everything needed is looked up first, then the intent is filled in, and starting it comes last.
 */
#include "frontend/share.h"

#include "frontend/store_page.h"
#include "platform/packages/android_bridge.h"

namespace mg {

void share::reflect(ClassBuilder<share>& c) { c.op("shareus", &share::shareus); }

void share::shareus() {
    AndroidBridge& bridge = androidOf(world());
    const std::shared_ptr<AndroidObject> intent = bridge.newObject(kIntentClass);
    // The action and extra names are read from the Intent class at run time. All lookups finish
    // before the check below, so one click reports everything that is absent.
    const std::optional<std::string> action = bridge.getStatic(kIntentClass, "ACTION_SEND");
    const std::optional<std::string> subjectKey = bridge.getStatic(kIntentClass, "EXTRA_SUBJECT");
    const std::optional<std::string> textKey = bridge.getStatic(kIntentClass, "EXTRA_TEXT");
    const std::shared_ptr<AndroidObject> activity = bridge.currentActivity();
    // The bridge has logged whatever it could not provide.
    if (!intent || !action || !subjectKey || !textKey || !activity) return;
    // From here on the intent, the names and the activity are all present, so dereferencing them
    // is valid.
    bridge.call(*intent, "setAction", {*action});
    bridge.call(*intent, "setType", {"text/plain"});
    bridge.call(*intent, "putExtra", {*subjectKey, kShareSubject});
    bridge.call(*intent, "putExtra", {*textKey, std::string(storePageAddress)});
    bridge.callWithObject(*activity, "startActivity", *intent);
}

}  // namespace mg
