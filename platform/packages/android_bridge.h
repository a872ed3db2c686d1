#pragma once
// The Android activity bridge as the game calls it: create a Java object by class name, read a class's static
// constants, call methods with string arguments, and start an intent from the current activity. On the desktop a
// small stand-in answers: the intent class it knows is "android.content.Intent"; a share intent (ACTION_SEND)
// started from the activity is recorded as the last share and logged, and handed to the share hook (the window
// copies the text to the clipboard). Opening a web address accepts http and https addresses only.
// Each world has one bridge (androidOf), like the activity it stands for.
#include "platform/core/world.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

inline constexpr std::string_view kIntentClass = "android.content.Intent";
inline constexpr std::string_view kActivityClass = "android.app.Activity";

// A Java object held by the game: its class and, for an intent, the state the stand-in keeps.
class AndroidObject {
public:
    explicit AndroidObject(std::string className) : className_(std::move(className)) {}
    const std::string& className() const { return className_; }
    const std::string& action() const { return action_; }
    const std::string& type() const { return type_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }
    std::optional<std::string> extra(std::string_view key) const;

private:
    friend class AndroidBridge;
    std::string className_;
    std::string action_;
    std::string type_;
    std::map<std::string, std::string> extras_;
};

struct ShareRecord {
    std::string subject;
    std::string text;
    std::string type;
};

class AndroidBridge : public WorldSystem {
public:
    explicit AndroidBridge(World& world);

    using ShareHook = std::function<void(const ShareRecord&)>;
    using UrlOpener = std::function<void(const std::string&)>;

    // Null for a class the stand-in cannot create (logged).
    std::shared_ptr<AndroidObject> newObject(std::string_view className);
    // A static constant of a class, e.g. ("android.content.Intent", "ACTION_SEND"); nullopt when unknown (logged).
    std::optional<std::string> getStatic(std::string_view className, std::string_view field) const;
    // Calls `method` on `target`: setAction(a), setType(t), putExtra(key, value) on an intent. False (logged) for
    // an unknown method or a wrong number of arguments; the object is left as it was.
    bool call(AndroidObject& target, std::string_view method, const std::vector<std::string>& arguments);
    // Calls a method that takes an object: startActivity(intent) on the activity.
    bool callWithObject(AndroidObject& target, std::string_view method, const AndroidObject& argument);

    std::shared_ptr<AndroidObject> currentActivity() const { return activity_; }
    bool startActivity(const AndroidObject& intent);

    // Opens a web address with the system's handler; anything but http(s) is refused and logged.
    bool openUrl(std::string_view address);

    // ---- what the desktop stand-in recorded ----
    const std::optional<ShareRecord>& lastShare() const { return lastShare_; }
    std::size_t shareCount() const { return shareCount_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // The window installs these (clipboard copy, system opener); headless runs leave them empty: record only.
    void setShareHook(ShareHook hook) { shareHook_ = std::move(hook); }
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

    // Forgets records and hooks (tests, a new run of the runner).
    void reset();

private:
    bool callIntent(AndroidObject& intent, std::string_view method, const std::vector<std::string>& arguments);

    World& world_;  // its log gets the calls the stand-in cannot answer
    std::shared_ptr<AndroidObject> activity_;
    std::optional<ShareRecord> lastShare_;
    std::size_t shareCount_ = 0;
    std::vector<std::string> openedUrls_;
    ShareHook shareHook_;
    UrlOpener urlOpener_;
};

// The world's bridge; one is added the first time it is asked for.
AndroidBridge& androidOf(World& world);

// An absolute http:// or https:// address with a host and no spaces or control characters.
bool isWebAddress(std::string_view address);

}  // namespace mg
