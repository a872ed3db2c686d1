/*
 * Checks the opener that starts a handler program for a web address and later collects the
 * processes that ended. open starts a handler, and reap returns how many of that opener's own
 * handlers still run. Small commands serve as handlers, so no browser is needed.
 */
#include "platform/packages/desktop_url_opener.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace mg {
namespace {

// Reaps until nothing of `opener` runs, for at most two seconds.
std::size_t reapedWithin(DesktopUrlOpener& opener) {
    // steady_clock does not jump when the system time is set, so the limit holds. A handler may
    // need a moment to end, which is why one reap is not enough.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::size_t running = opener.reap();
    while (running > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        running = opener.reap();
    }
    return running;
}

TEST(DesktopUrlOpener, AnAddressThatIsNotWebIsRefusedBeforeAnythingStarts) {
    DesktopUrlOpener opener("false");
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", ""})
        EXPECT_FALSE(opener.open(address)) << address;
    EXPECT_EQ(opener.reap(), 0u);
}

TEST(DesktopUrlOpener, AHandlerThatEndedIsReapedAndEachOpenerKeepsItsOwn) {
    DesktopUrlOpener first("true");
    DesktopUrlOpener second("true");
    ASSERT_TRUE(first.open("https://example.org"));
    ASSERT_TRUE(first.open("https://example.org/again"));
    EXPECT_EQ(second.reap(), 0u) << "the other opener started nothing";
    EXPECT_EQ(reapedWithin(first), 0u) << "both handlers ended and were reaped";
}

TEST(DesktopUrlOpener, AHandlerThatCannotStartFailsAndSaysWhy) {
    DesktopUrlOpener opener("mg-no-such-url-handler");
    std::string why;
    // The failed start is reported by open itself, with the handler's name in the text, and leaves
    // nothing for reap to collect.
    EXPECT_FALSE(opener.open("https://example.org", &why));
    EXPECT_NE(why.find("could not start mg-no-such-url-handler"), std::string::npos) << why;
    EXPECT_EQ(opener.reap(), 0u);
}

}  // namespace
}  // namespace mg
