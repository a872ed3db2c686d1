/*
 * Checks the bridge that answers a handful of Android calls, addressed by class, field and method
 * names given as strings, and that opens web addresses. share() walks the whole path of a share:
 * create an intent, look up the constants, fill the intent and start it from the current activity,
 * which records the share and calls the hook. Unknown names and wrong arguments come back as null,
 * nullopt or false. Records and log belong to the fixture's world, so each test begins with none.
 */
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/packages/android_bridge.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

class AndroidBridgeTest : public ::testing::Test {
protected:
    AndroidBridge& bridge() { return androidOf(world); }

    // The share button's steps: intent, ACTION_SEND, text/plain, subject and text extras, start from the activity.
    bool share(const std::string& subject, const std::string& text) {
        // The bridge returns null for a class it does not offer, so the intent is tested before it
        // is used.
        auto intent = bridge().newObject("android.content.Intent");
        if (!intent) return false;
        const auto action = bridge().getStatic("android.content.Intent", "ACTION_SEND");
        const auto subjectKey = bridge().getStatic("android.content.Intent", "EXTRA_SUBJECT");
        const auto textKey = bridge().getStatic("android.content.Intent", "EXTRA_TEXT");
        if (!action || !subjectKey || !textKey) return false;
        bool ok = bridge().call(*intent, "setAction", {*action});
        // ok stands last so that the call is made even after an earlier one failed; with ok in
        // front, the short circuit would skip it. The final answer is true only if each step
        // succeeded.
        ok = bridge().call(*intent, "setType", {"text/plain"}) && ok;
        ok = bridge().call(*intent, "putExtra", {*subjectKey, subject}) && ok;
        ok = bridge().call(*intent, "putExtra", {*textKey, text}) && ok;
        // call takes strings only, so handing over the intent itself needs callWithObject.
        return bridge().callWithObject(*bridge().currentActivity(), "startActivity", *intent) && ok;
    }

    World world;
};

TEST_F(AndroidBridgeTest, IntentConstantsHaveTheirAndroidValues) {
    const std::pair<const char*, const char*> constants[] = {
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
    };
    for (auto [field, value] : constants) EXPECT_EQ(bridge().getStatic("android.content.Intent", field), value);
    // The lookup goes by class and field together: an unknown field of a known class has no value,
    // and neither has a known field name asked of another class.
    EXPECT_EQ(bridge().getStatic("android.content.Intent", "EXTRA_STREAM"), std::nullopt);
    EXPECT_EQ(bridge().getStatic("android.net.Uri", "ACTION_SEND"), std::nullopt);
    EXPECT_TRUE(world.log().contains("class \"android.net.Uri\" has no static field \"ACTION_SEND\""));
}

TEST_F(AndroidBridgeTest, ShareIntentIsRecordedLoggedAndHandedToTheHook) {
    std::vector<ShareRecord> hooked;
    // The hook captures the local vector by reference, so no share may be made after this test's
    // body has ended.
    bridge().setShareHook([&](const ShareRecord& r) { hooked.push_back(r); });
    ASSERT_TRUE(share("Hi Guys Download This Game At", "https://example.org/store/game"));

    ASSERT_TRUE(bridge().lastShare());
    EXPECT_EQ(bridge().lastShare()->subject, "Hi Guys Download This Game At");
    EXPECT_EQ(bridge().lastShare()->text, "https://example.org/store/game");
    EXPECT_EQ(bridge().lastShare()->type, "text/plain");
    EXPECT_EQ(bridge().shareCount(), 1u);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].text, "https://example.org/store/game");
    EXPECT_TRUE(world.log().contains("share (text/plain) subject \"Hi Guys Download This Game At\" text "
                              "\"https://example.org/store/game\""));
}

TEST_F(AndroidBridgeTest, WrongCallsAreRefusedAndLeaveTheIntentAsItWas) {
    // A real Java class, but not one the bridge offers, so no object comes back.
    EXPECT_EQ(bridge().newObject("java.lang.Runtime"), nullptr);
    auto intent = bridge().newObject("android.content.Intent");
    ASSERT_TRUE(intent);
    ASSERT_TRUE(bridge().call(*intent, "setType", {"text/plain"}));
    struct Call {
        const char* method;
        std::vector<std::string> args;
    };
    // Too few arguments, too many, a key without its value and a method that is not available.
    // Each must fail before anything is stored, so the type set above and the empty extras
    // survive.
    const Call wrong[] = {{"setType", {}}, {"setType", {"a", "b"}}, {"putExtra", {"only key"}}, {"exec", {"rm"}}};
    for (const Call& c : wrong) EXPECT_FALSE(bridge().call(*intent, c.method, c.args)) << c.method;
    EXPECT_EQ(intent->type(), "text/plain");
    EXPECT_TRUE(intent->extras().empty());
    EXPECT_TRUE(world.log().contains("android.content.Intent.exec with 1 string argument(s) is not available"));
}

TEST_F(AndroidBridgeTest, OnlyAShareIntentStartsOnTheDesktop) {
    auto noAction = bridge().newObject("android.content.Intent");
    EXPECT_FALSE(bridge().callWithObject(*bridge().currentActivity(), "startActivity", *noAction));
    auto view = bridge().newObject("android.content.Intent");
    // ACTION_VIEW is a known constant, so this intent does have an action, just not the one that
    // shares. Together with the intent without an action it shows that only ACTION_SEND starts.
    bridge().call(*view, "setAction", {*bridge().getStatic("android.content.Intent", "ACTION_VIEW")});
    EXPECT_FALSE(bridge().startActivity(*view));
    EXPECT_FALSE(bridge().callWithObject(*noAction, "startActivity", *view));  // an intent is not an activity
    EXPECT_EQ(bridge().shareCount(), 0u);
    EXPECT_FALSE(bridge().lastShare());
}

TEST_F(AndroidBridgeTest, OpenUrlAcceptsOnlyWebAddresses) {
    std::vector<std::string> opened;
    bridge().setUrlOpener([&](const std::string& a) { opened.push_back(a); });
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/store?id=game", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://user@example.org:8080/x", true},
        {"ftp://example.org/file", false},
        {"market://details?id=game", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org", false},
        {"example.org", false},
        {"", false},
    };
    std::vector<std::string> accepted;
    for (auto [address, ok] : cases) {
        EXPECT_EQ(bridge().openUrl(address), ok) << address;
        // Both functions must agree on each row, so that a caller who tests an address first gets
        // the same answer from openUrl.
        EXPECT_EQ(isWebAddress(address), ok) << address;
        if (ok) accepted.emplace_back(address);
    }
    // Comparing whole lists checks the order too, and that no refused address reached the opener
    // or the record.
    EXPECT_EQ(opened, accepted);
    EXPECT_EQ(bridge().openedUrls(), accepted);
    EXPECT_TRUE(world.log().contains("\"ftp://example.org/file\" is not an http(s) address; not opened"));
}

TEST_F(AndroidBridgeTest, HeadlessOpenUrlOnlyRecords) {
    // With no opener set the call still succeeds, so callers need no special case for a headless
    // run.
    ASSERT_TRUE(bridge().openUrl("https://example.org"));
    EXPECT_EQ(bridge().openedUrls(), std::vector<std::string>{"https://example.org"});
    EXPECT_TRUE(world.log().contains("open https://example.org"));
}

}  // namespace
