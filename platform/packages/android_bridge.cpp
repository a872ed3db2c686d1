/*
 * Answers a small set of Android calls by matching class and method names as text. An intent is
 * created by newObject, filled through call with an action, a type and extras, and handed to
 * startActivity, directly or through callWithObject on the activity. A send intent becomes a share
 * record there and goes to the hook. Web addresses take a separate path through openUrl, which
 * tests them with isWebAddress before recording and opening them. Unsupported requests are logged
 * as errors and answered with null, nullopt or false.
 */
#include "platform/packages/android_bridge.h"

#include "platform/core/log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace mg {
namespace {

struct StaticField {
    std::string_view name;
    std::string_view value;
};

constexpr std::array<StaticField, 4> kIntentStatics{{
    {"ACTION_SEND", "android.intent.action.SEND"},
    {"ACTION_VIEW", "android.intent.action.VIEW"},
    {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
    {"EXTRA_TEXT", "android.intent.extra.TEXT"},
}};

// These must equal the values in kIntentStatics: the game reads its action and extra keys from
// that table, and startActivity compares and looks them up with these.
constexpr std::string_view kActionSend = "android.intent.action.SEND";
constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
constexpr std::string_view kExtraText = "android.intent.extra.TEXT";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::optional<std::string> AndroidObject::extra(std::string_view key) const {
    auto it = extras_.find(std::string(key));
    if (it == extras_.end()) return std::nullopt;
    return it->second;
}

AndroidBridge& androidOf(World& world) {
    if (AndroidBridge* bridge = world.system<AndroidBridge>()) return *bridge;
    return world.addSystem<AndroidBridge>(world);
}

// The activity is created once and shared by every currentActivity call; reset keeps it.
AndroidBridge::AndroidBridge(World& world) : world_(world), activity_(std::make_shared<AndroidObject>(std::string(kActivityClass))) {}

std::shared_ptr<AndroidObject> AndroidBridge::newObject(std::string_view className) {
    if (className != kIntentClass) {
        world_.log().error(fmt::format("android bridge: cannot create an object of class \"{}\"", className));
        return nullptr;
    }
    return std::make_shared<AndroidObject>(std::string(className));
}

std::optional<std::string> AndroidBridge::getStatic(std::string_view className, std::string_view field) const {
    // An unknown field of the intent class falls through to the same error as an unknown class.
    if (className == kIntentClass)
        for (const auto& f : kIntentStatics)
            if (f.name == field) return std::string(f.value);
    world_.log().error(fmt::format("android bridge: class \"{}\" has no static field \"{}\"", className, field));
    return std::nullopt;
}

bool AndroidBridge::call(AndroidObject& target, std::string_view method, const std::vector<std::string>& arguments) {
    // callIntent reports a mismatch without logging or changing the intent, so the one error line
    // comes from here.
    if (target.className() == kIntentClass && callIntent(target, method, arguments)) return true;
    world_.log().error(fmt::format("android bridge: {}.{} with {} string argument(s) is not available", target.className(),
                           method, arguments.size()));
    return false;
}

bool AndroidBridge::callIntent(AndroidObject& intent, std::string_view method,
                               const std::vector<std::string>& arguments) {
    if (method == "setAction" && arguments.size() == 1) {
        intent.action_ = arguments[0];
        return true;
    }
    if (method == "setType" && arguments.size() == 1) {
        intent.type_ = arguments[0];
        return true;
    }
    if (method == "putExtra" && arguments.size() == 2) {
        // Putting a key a second time replaces its value.
        intent.extras_[arguments[0]] = arguments[1];
        return true;
    }
    return false;
}

bool AndroidBridge::callWithObject(AndroidObject& target, std::string_view method, const AndroidObject& argument) {
    // startActivity logs its own failures, so its result is returned as it is.
    if (target.className() == kActivityClass && method == "startActivity") return startActivity(argument);
    world_.log().error(fmt::format("android bridge: {}.{} with a {} argument is not available", target.className(), method,
                           argument.className()));
    return false;
}

bool AndroidBridge::startActivity(const AndroidObject& intent) {
    if (intent.className() != kIntentClass) {
        world_.log().error(fmt::format("android bridge: startActivity needs an intent, not \"{}\"", intent.className()));
        return false;
    }
    // An intent whose action was never set is refused here too, and so is ACTION_VIEW, although
    // getStatic knows it.
    if (intent.action() != kActionSend) {
        world_.log().error(fmt::format("android bridge: intent action \"{}\" has no handler on the desktop", intent.action()));
        return false;
    }
    // Missing extras become empty strings, so an intent with just the send action still counts as
    // a share.
    ShareRecord share{intent.extra(kExtraSubject).value_or(""), intent.extra(kExtraText).value_or(""), intent.type()};
    world_.log().info(fmt::format("android bridge: share ({}) subject \"{}\" text \"{}\"", share.type, share.subject,
                          share.text));
    // The record and the count are updated before the hook runs, so a hook that reads them sees
    // this share included.
    lastShare_ = share;
    ++shareCount_;
    if (shareHook_) shareHook_(share);
    return true;
}

bool AndroidBridge::openUrl(std::string_view address) {
    if (!isWebAddress(address)) {
        world_.log().error(fmt::format("android bridge: \"{}\" is not an http(s) address; not opened", address));
        return false;
    }
    openedUrls_.emplace_back(address);
    world_.log().info(fmt::format("android bridge: open {}", address));
    if (urlOpener_) urlOpener_(openedUrls_.back());
    return true;
}

// The hooks are removed as well, so a window has to install them again after a reset.
void AndroidBridge::reset() {
    lastShare_.reset();
    shareCount_ = 0;
    openedUrls_.clear();
    shareHook_ = nullptr;
    urlOpener_ = nullptr;
}

bool isWebAddress(std::string_view address) {
    std::size_t rest = 0;
    if (startsWithNoCase(address, "https://"))
        rest = 8;
    else if (startsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    // Rejects the space, the control characters below it and DEL. Without the unsigned cast, UTF-8
    // bytes from 0x80 up would be negative where char is signed, and would be rejected too.
    const bool clean = std::none_of(address.begin(), address.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    // A host must follow the scheme: at least one character before any path, query or fragment.
    const std::string_view afterScheme = address.substr(rest);
    const std::size_t hostEnd = afterScheme.find_first_of("/?#");
    const std::string_view authority = afterScheme.substr(0, hostEnd);
    // User information before the last @ is not part of the host. For "user@:80/x" after the
    // scheme, the authority is "user@:80" and the host ":80", which is refused because a port
    // alone names no host.
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

}  // namespace mg
