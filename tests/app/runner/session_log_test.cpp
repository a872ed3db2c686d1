// The play log of a session: the runner prints its world's log lines as they come, in order with the inputs, and
// a second session in the same process neither prints into the first nor reads its lines.
#include "app/runner/game_session.h"
#include "app/runner/play_observer.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace mg;
namespace fs = std::filesystem;

namespace {

// Runs sessions of the bundled Menu scene and compares what their world's log holds with what a
// PlayObserver or a log sink receives. The tests provoke lines by pressing paths where no object
// exists, since each such press leaves a warning that names its path. Every session comes from
// menuSession, which sets the content, data directory and first scene itself and leaves the
// caller's other options, such as a sink, as they are. It can return null after a failed check, so
// callers assert the result before using it.
std::unique_ptr<GameSession> menuSession(const fs::path& data, SessionOptions options = {}) {
    options.contentDir = fs::path(MG_SOURCE_DIR) / "content";
    options.dataDir = data;
    options.firstScene = "Menu";
    options.echoLogProblems = false;
    std::string error;
    auto session = GameSession::create(options, error);
    EXPECT_NE(session, nullptr) << error;
    return session;
}

// Builds a press on the object at the given path; the remaining fields keep their defaults.
InputEvent pressAt(const std::string& path) {
    InputEvent e;
    e.kind = InputEvent::Press;
    e.name = path;
    return e;
}

// The index of the first printed line that ends with `text`, or -1.
long indexOf(const std::vector<std::string>& lines, const std::string& text) {
    // The length is compared first because the sizes are unsigned: for a line shorter than the
    // text, the subtraction would wrap round to a huge offset. Matching only the end lets a
    // printed line carry something in front of its text.
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0;
    });
    return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
}

TEST(SessionLog, TheRunnerPrintsItsWorldsLinesInTheOrderTheyCame) {
    const test_support::ScratchDirectory data("session-log-order");
    auto session = menuSession(data.path());
    ASSERT_TRUE(session);
    std::vector<std::string> printed;
    PlayObserver observer(*session, [&](const std::string& l) { printed.push_back(l); });
    // Only the input callback is set here. With no frame callback, the world's own lines have to
    // reach the observer without afterFrame being called.
    session->onInput([&](const InputEvent& e) { observer.inputApplied(e); });
    session->give(pressAt("Nowhere/First"));
    session->stepFrame();
    // This runs between two frames, not inside one, and its error still has to land between the
    // lines of the two presses.
    session->world().setTimeScale(-1);
    session->give(pressAt("Nowhere/Second"));
    session->stepFrame();

    const long firstInput = indexOf(printed, "input press Nowhere/First");
    const long first = indexOf(printed, "warning: press: no active object at Nowhere/First");
    const long refused = indexOf(printed, "error: time scale -1 rejected; it stays 1");
    const long secondInput = indexOf(printed, "input press Nowhere/Second");
    const long second = indexOf(printed, "warning: press: no active object at Nowhere/Second");
    // A missing line has index -1. Once the first index is known to be at least 0, each comparison
    // below needs a larger one than the last, so a missing line breaks the chain as surely as a
    // wrong order does.
    ASSERT_GE(firstInput, 0);
    EXPECT_LT(firstInput, first);
    EXPECT_LT(first, refused);
    EXPECT_LT(refused, secondInput);
    EXPECT_LT(secondInput, second);
}

TEST(SessionLog, TwoSessionsInOneProcessKeepTheirLinesApart) {
    const test_support::ScratchDirectory firstData("session-log-first");
    const test_support::ScratchDirectory secondData("session-log-second");
    auto first = menuSession(firstData.path());
    ASSERT_TRUE(first);
    std::vector<std::string> printed;
    PlayObserver observer(*first, [&](const std::string& l) { printed.push_back(l); });
    // The second session starts while the first one's observer is already listening, so a line
    // leaking across at any point from its creation on would be caught. Each press names its own
    // session, which shows where a line came from.
    auto second = menuSession(secondData.path());
    ASSERT_TRUE(second);
    second->give(pressAt("OnlyInTheSecond"));
    second->stepFrame();
    first->give(pressAt("OnlyInTheFirst"));
    first->stepFrame();

    EXPECT_TRUE(second->world().log().contains("no active object at OnlyInTheSecond"));
    EXPECT_FALSE(second->world().log().contains("OnlyInTheFirst"));
    EXPECT_TRUE(first->world().log().contains("no active object at OnlyInTheFirst"));
    EXPECT_FALSE(first->world().log().contains("OnlyInTheSecond"));
    EXPECT_GE(indexOf(printed, "warning: press: no active object at OnlyInTheFirst"), 0);
    EXPECT_EQ(indexOf(printed, "warning: press: no active object at OnlyInTheSecond"), -1)
        << "the first session's printer hears only its own world";
}

TEST(SessionLog, ASinkGivenWithTheOptionsHearsTheSessionFromItsFirstLine) {
    const test_support::ScratchDirectory data("session-log-sink");
    // Declared before the session, so it is destroyed after it; the sink holds a reference to this
    // vector.
    std::vector<LogLine> heard;
    SessionOptions options;
    options.logSink = [&](const LogLine& l) { heard.push_back(l); };
    options.initializeAds = true;  // said while the session is made, before anyone could add a sink to it
    auto session = menuSession(data.path(), options);
    ASSERT_TRUE(session);
    // Makes sure a line from the session's creation exists; without one, the comparison would say
    // nothing about how early the sink starts to hear.
    ASSERT_TRUE(session->world().log().contains("ad provider: initialized"));
    // Equal sizes also keep the loop below within both lists.
    ASSERT_EQ(heard.size(), session->world().log().lines().size()) << "every line from the world's first on";
    for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].text, session->world().log().lines()[i].text);
}

}  // namespace
