// Loading scenes by name through the world: hook order, requests within one frame, asynchronous loads, scenes
// that do not exist, and scene files under a content folder.
#include "scene_test_types.h"
#include "tests/support/scratch_content.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace mg;
using namespace mg::scene_test;

namespace {

// Scene texts are built by two string helpers and given either to the in-memory provider behind
// the fixture's world or to files that a ContentSceneProvider reads. The SceneLoading tests start
// from a Menu scene that has already run one frame, ask for another scene, step the world and then
// look at the active name, the objects found by name, the journal and the log. Each Hooks
// component has its object's label, so a journal entry such as "a:created" tells whose hook ran.
// The ContentScenes tests use no fixture: those that load a scene make their own world.
std::string hooksScene(const std::string& name, const std::vector<std::string>& labels) {
    // A chain: each labelled object is the child of the previous one, plus one more root.
    std::string objects;
    // Each round opens an object and leaves its "children" list open, so the next label lands
    // inside it. For {"root", "child"} the text ends within child's empty list, two levels deep.
    for (std::size_t i = 0; i < labels.size(); ++i)
        objects += R"({"name": ")" + labels[i] + R"(", "components": [{"type": "Hooks", "fields": {"label": ")" +
                   labels[i] + R"("}}], "children": [)";
    // Closes as many levels as were opened, innermost first; two labels need two "]}".
    for (std::size_t i = 0; i < labels.size(); ++i) objects += "]}";
    // "Other" follows a comma, so labels must hold at least one entry or the list would begin with
    // a comma and not be JSON.
    return R"({"scene": ")" + name + R"(", "objects": [)" + objects +
           R"(, {"name": "Other", "components": [{"type": "Hooks", "fields": {"label": "other"}}]}]})";
}

std::string sceneOfSize(const std::string& name, int objects) {
    std::string text = R"({"scene": ")" + name + R"(", "objects": [)";
    // The comma goes before each object except the first: o0, then ,o1 and so on. The last name is
    // "o" plus objects - 1, and a count of 0 gives a valid empty list.
    for (int i = 0; i < objects; ++i) text += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) + "\"}";
    return text + "]}";
}

// Keeps one loaded scene in place, so that a refused or failed load has something to leave
// untouched.
class SceneLoading : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scenes->add("Menu", hooksScene("Menu", {"menu"}));
        scenes->add("A", hooksScene("A", {"a"}));
        scenes->add("B", hooksScene("B", {"b"}));
        // The name is known to the provider, but the text cannot be built because no component
        // class is called "Nope". This separates a scene with a problem from a scene that does not
        // exist.
        scenes->add("Broken", R"({"scene": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        ASSERT_TRUE(world.loadSceneNow("Menu"));
        world.step(kFrame);
        // Cleared last: the load and the frame above have written Menu's created and start
        // entries, and the tests compare or count only what follows.
        journal().clear();
    }
};

// The whole journal is compared, so the order is fixed in both passes: parents before children,
// then the next root. An entry written while Menu is dropped would fail the test too.
TEST_F(SceneLoading, EveryObjectIsCreatedBeforeAnyComponentStarts) {
    scenes->add("Level", hooksScene("Level", {"root", "child", "grandchild"}));
    ASSERT_TRUE(world.loadSceneNow("Level"));
    world.step(kFrame);
    const std::vector<std::string> expected = {"root:created",  "child:created", "grandchild:created", "other:created",
                                               "root:start",    "child:start",   "grandchild:start",   "other:start"};
    EXPECT_EQ(journal(), expected);
}

// The call returns true yet only records the request: Menu and its objects can still be used until
// the step ends the frame.
TEST_F(SceneLoading, ALoadRequestedDuringAFrameAppliesAtItsEnd) {
    ASSERT_TRUE(world.loadScene("A"));
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.find("menu"), nullptr);
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "A");
    EXPECT_EQ(world.find("menu"), nullptr);
    EXPECT_NE(world.find("a"), nullptr);
}

TEST_F(SceneLoading, TwoLoadsInOneFrameTheLastWins) {
    world.loadScene("A");
    world.loadScene("B");
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "B");
    EXPECT_NE(world.find("b"), nullptr);
    EXPECT_EQ(world.find("a"), nullptr);
    // The find above would also give null if A had been built and then replaced. The journal,
    // empty since SetUp, rules that out.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:created"), 0) << "the dropped scene is never built";
}

TEST_F(SceneLoading, WhenTheLastOfTwoRequestsIsBrokenTheCurrentSceneStays) {
    world.loadScene("A");
    world.loadScene("Broken");
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.find("menu"), nullptr);
    EXPECT_TRUE(world.log().contains("Broken.json:1:"));
}

// The missing name is refused in the call itself, and the step shows that no request was left
// behind for the end of the frame.
TEST_F(SceneLoading, ASceneThatDoesNotExistIsRefusedAndTheCurrentOneStays) {
    EXPECT_FALSE(world.loadScene("Nowhere"));
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.find("menu"), nullptr);
    EXPECT_TRUE(world.log().contains("\"Nowhere\" does not exist"));
    EXPECT_FALSE(world.loadSceneNow("Nowhere"));
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST_F(SceneLoading, AsyncLoadReportsProgressAndWaitsForActivation) {
    WorldConfig config;
    // Four frames' worth of objects at the configured rate; with 50 a frame this would be 200.
    // Taking the rate from the config keeps the four-frame loop below right when the default
    // changes.
    const int objects = 4 * config.asyncObjectsPerFrame;
    scenes->add("Big", sceneOfSize("Big", objects));
    ASSERT_EQ(scenes->objectCountHint("Big"), static_cast<std::size_t>(objects));
    auto op = world.loadSceneAsync("Big");
    ASSERT_FALSE(op->failed);
    // Set before the first step, so that no frame can switch scenes by itself.
    op->allowSceneActivation = false;
    float last = 0;
    for (int frame = 0; frame < 4; ++frame) {
        world.step(kFrame);
        // Only growth is asked of each frame, not an even share, which would be 0.225.
        EXPECT_GT(op->progress, last) << "frame " << frame;
        last = op->progress;
    }
    // Building the objects fills progress up to 0.9; the last tenth is left for the activation, so
    // a held load stays at this value however many frames pass.
    EXPECT_NEAR(op->progress, 0.9f, 1e-5f);
    for (int frame = 0; frame < 10; ++frame) world.step(kFrame);
    EXPECT_FALSE(op->isDone);
    EXPECT_NEAR(op->progress, 0.9f, 1e-5f);
    EXPECT_EQ(world.activeSceneName(), "Menu") << "held back until activation is allowed";
    EXPECT_NE(world.find("menu"), nullptr);

    // The objects are ready by now, so a single frame is enough to switch scenes and finish the
    // operation.
    op->allowSceneActivation = true;
    world.step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.activeSceneName(), "Big");
    EXPECT_NE(world.find("o0"), nullptr);
    // The first and the last object stand for the whole range, which shows that no frame's share
    // was dropped at either end.
    EXPECT_NE(world.find("o" + std::to_string(objects - 1)), nullptr);
}

// A failed load still gives an operation to read, and it is done as well as failed, so code that
// waits for isDone does not wait forever.
TEST_F(SceneLoading, AsyncLoadOfAMissingSceneFailsAtOnce) {
    auto op = world.loadSceneAsync("Nowhere");
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(op->isDone);
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

// ---------------------------------------------------------------- content folder

using test_support::ScratchContent;

TEST(ContentScenes, FindsScenesByNameUnderTheScenesFolder) {
    ScratchContent content;
    content.write("Menu", hooksScene("Menu", {"menu"}));
    content.write("1", hooksScene("1", {"level"}));
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the provider looks.
    std::ofstream(content.root() / "scenes" / "notes.txt") << "not a scene";
    ContentSceneProvider provider(content.root());
    EXPECT_TRUE(provider.exists("Menu"));
    EXPECT_TRUE(provider.exists("1"));
    EXPECT_FALSE(provider.exists("menu.json"));
    EXPECT_FALSE(provider.exists("notes"));
    // Joined to the scenes folder, this path would lead to the real Menu file; the refusal shows
    // that a name is not followed as a path.
    EXPECT_FALSE(provider.exists("../scenes/Menu"));
    EXPECT_FALSE(provider.exists(""));
    // Names come without their extension and in sorted order, "1" before "Menu", and notes.txt is
    // not among them.
    EXPECT_EQ(provider.sceneNames(), (std::vector<std::string>{"1", "Menu"}));
    EXPECT_EQ(provider.document("Nowhere"), nullptr);
}

TEST(ContentScenes, LoadsAFileAndNamesItInProblems) {
    ScratchContent content;
    content.write("Menu", hooksScene("Menu", {"menu"}));
    const std::string text = "{\"scene\": \"Level\",\n \"objects\": [{\"name\": 3}]}";
    const auto broken = content.write("Level", text);
    const auto [line, column] = placeOf(text, "3}");
    auto provider = std::make_shared<ContentSceneProvider>(content.root());
    World world;
    world.setSceneProvider(provider);
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    EXPECT_NE(world.find("menu"), nullptr);
    EXPECT_FALSE(world.loadSceneNow("Level"));
    // For a scene read from disk the message starts with the file's full path, then the line, the
    // column and the place inside the document.
    EXPECT_TRUE(world.log().contains(broken.string() + ":" + std::to_string(line) + ":" + std::to_string(column) +
                              ": objects[0].name: expected a string, got an integer"))
        << world.log().lines().back().text;
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST(ContentScenes, KeepsTheParsedDocumentUntilTheFileChanges) {
    ScratchContent content;
    content.write("Menu", hooksScene("Menu", {"menu"}));
    ContentSceneProvider provider(content.root());
    const auto first = provider.document("Menu");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(provider.document("Menu"), first) << "unchanged file: the cached document";
    // The extra label makes the file longer, so the change shows in its size even if both writes
    // get the same time stamp.
    content.write("Menu", hooksScene("Menu", {"menu", "more"}));
    const auto second = provider.document("Menu");
    EXPECT_NE(second, first);
    World world;
    // A new provider has nothing cached, so this world reads the rewritten file, where "more" is a
    // child of "menu".
    world.setSceneProvider(std::make_shared<ContentSceneProvider>(content.root()));
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    EXPECT_NE(world.find("more"), nullptr);
}

TEST(ContentScenes, DefaultFolderComesFromTheEnvironmentElseTheSourceTree) {
    const char* saved = std::getenv("MG_CONTENT_DIR");
    // Copied at once, because the setenv and unsetenv calls below may invalidate the pointer that
    // getenv returned.
    const std::string restore = saved ? saved : "";
    ::setenv("MG_CONTENT_DIR", "/some/where", 1);
    // The variable's value is taken as it is; the test makes no such folder.
    EXPECT_EQ(ContentSceneProvider::defaultContentDirectory(), std::filesystem::path("/some/where"));
    ::unsetenv("MG_CONTENT_DIR");
    // With the variable unset, the answer depends on whether the source tree is present where the
    // test runs, so one of the two branches is checked in a given run.
    const std::filesystem::path source = std::filesystem::path(MG_SOURCE_DIR) / "content";
    if (std::filesystem::is_directory(source))
        EXPECT_EQ(ContentSceneProvider::defaultContentDirectory(), source);
    else
        EXPECT_EQ(ContentSceneProvider::defaultContentDirectory(), std::filesystem::path("content"));
    // Later tests in the same process share the environment. A variable that was unset at the
    // start simply stays unset, and one set to an empty text is put back as empty.
    if (saved) ::setenv("MG_CONTENT_DIR", restore.c_str(), 1);
}

}  // namespace
