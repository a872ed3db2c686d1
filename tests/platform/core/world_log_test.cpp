// Each world's own log: what one world's components and engine write stays in that world, a caught fault lands in
// the world it happened in, and the log itself keeps, bounds and hands out its lines in order.
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mg;

namespace {

constexpr float kFrame = 1.0f / 60;

// Says its object's name once it starts, as game code writes to the debug log.
class Greeter : public Component {
public:
    // Runs in the first step after the component is added, so a test must step the world before it
    // looks for the line.
    void start() override { debugLog("hello from " + gameObject().name()); }
};

// Dereferences a reference that was never set, every frame.
class Dangling : public Component {
public:
    ObjectRef target;
    // The unset reference raises a fault that the world catches around the callback, so the frame
    // goes on and the next one calls this again.
    void update() override { target->setActive(true); }
};

TEST(WorldLog, TwoWorldsInOneProcessKeepSeparateLogs) {
    World first;
    World second;
    first.createObject("Anna").addComponent<Greeter>();
    second.createObject("Ben").addComponent<Greeter>();
    first.step(kFrame);
    second.step(kFrame);
    first.setTimeScale(-1);  // refused by the engine, with a line in this world's log

    EXPECT_TRUE(first.log().contains("hello from Anna"));
    EXPECT_FALSE(first.log().contains("hello from Ben"));
    EXPECT_TRUE(second.log().contains("hello from Ben"));
    EXPECT_FALSE(second.log().contains("hello from Anna"));
    EXPECT_TRUE(first.log().contains("time scale -1 rejected"));
    EXPECT_FALSE(second.log().contains("time scale"));
    // Made after both worlds have written lines, so a log shared between worlds would show up here
    // as not empty.
    EXPECT_TRUE(World().log().lines().empty()) << "a new world starts with an empty log";
}

TEST(WorldLog, ACaughtMissingReferenceIsLoggedInTheWorldItHappenedIn) {
    World broken;
    World healthy;
    GameObject& level = broken.createObject("Level");
    broken.createObject("Bad", &level).addComponent<Dangling>();
    healthy.createObject("Good").addComponent<Greeter>();
    // The worlds take turns, so a fault logged to whichever world was created or stepped last
    // would land in the wrong one.
    for (int frame = 0; frame < 3; ++frame) {
        broken.step(kFrame);
        healthy.step(kFrame);
    }
    // Three frames give three faults: the component is still updated after a fault.
    EXPECT_EQ(broken.errorCount(), 3u);
    EXPECT_EQ(broken.log().count("missing reference"), 3u) << "one line per caught callback";
    const std::string& line = broken.log().lines().back().text;
    EXPECT_EQ(broken.log().lines().back().level, LogLevel::Error);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the line opens with the object's path from its root.
    EXPECT_EQ(line.rfind("Level/Bad [", 0), 0u) << line;
    EXPECT_NE(line.find("Dangling] update: missing reference"), std::string::npos) << line;
    EXPECT_EQ(healthy.errorCount(), 0u);
    EXPECT_FALSE(healthy.log().contains("missing reference"));
    EXPECT_TRUE(healthy.log().contains("hello from Good")) << "the healthy world played on";
}

TEST(WorldLog, ASceneSwitchKeepsTheLinesOfTheSceneBefore) {
    World world;
    world.createObject("Before").addComponent<Greeter>();
    world.step(kFrame);
    // The load fails without a provider, and the failure adds its line to the log instead of
    // starting a new one.
    EXPECT_FALSE(world.loadSceneNow("Nowhere")) << "there is no scene provider";
    world.step(kFrame);
    EXPECT_TRUE(world.log().contains("hello from Before"));
    EXPECT_TRUE(world.log().contains("scene \"Nowhere\" does not exist"));
}

TEST(Log, SinksHearLinesInOrderAndMayAddOrRemoveSinksWhileCalled) {
    Log log;
    log.setEcho(false, false);
    std::vector<std::string> seen;
    int once = 0;
    // Captures the id by reference, because it is known only once addSink has returned, and
    // removes itself during its first call.
    once = log.addSink([&](const LogLine& l) {
        seen.push_back("once " + l.text);
        log.removeSink(once);
    });
    int every = 0;
    log.addSink([&](const LogLine&) {
        // Zero stands for "not added yet", so the inner sink is added once, while the first line
        // is being handed out.
        if (every == 0) every = log.addSink([&](const LogLine& m) { seen.push_back("every " + m.text); });
    });
    // "a" reaches the self-removing sink and causes the inner one to be added; "b" reaches the
    // inner one; "c" comes after its removal and is heard by neither.
    log.info("a");
    log.warning("b");
    log.removeSink(every);
    log.error("c");
    EXPECT_EQ(seen, (std::vector<std::string>{"once a", "every b"})) << "a sink added while a line is written hears the next";
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[2].text, "c") << "a line is kept whether or not a sink hears it";
}

TEST(Log, KeepsTheNewestLinesWithinItsBoundAndCountsEveryLine) {
    Log log;
    log.setEcho(false, false);
    // The loop includes the bound itself, so it writes one line more than the log may keep.
    for (std::size_t i = 0; i <= Log::kMaxKeptLines; ++i) log.info("line " + std::to_string(i));
    EXPECT_EQ(log.written(), Log::kMaxKeptLines + 1);
    EXPECT_EQ(log.lines().size(), Log::kMaxKeptLines / 2 + 1);
    EXPECT_EQ(log.lines().back().text, "line " + std::to_string(Log::kMaxKeptLines));
    EXPECT_EQ(log.lines().front().text, "line " + std::to_string(Log::kMaxKeptLines / 2));
    // No other number here begins with 0, so this text could match only the very first line.
    EXPECT_EQ(log.count("line 0"), 0u) << "the oldest half is dropped";
}

}  // namespace
