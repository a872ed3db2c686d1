// Labelling a picture: the start button shows the instruction for 8 seconds before it reads "Tap to Start" and
// can be tapped; the activity completes when every card is placed. The video variant speaks a description of
// each placed card and completes only once the last description has finished. The language is "English",
// saved under "Language".
#include "drag_fixture.h"
#include "minigames/label_imagewith_video.h"
#include "platform/audio/audio_source.h"
#include "platform/store/current_settings.h"
#include "platform/ui/button.h"

namespace mg::minigame_test {
namespace {

// Fixture for both labelling classes. build() lays out three cards and three slots and loads the
// chosen class, and begin() gets past the start button. Card and slot with the same index belong
// together, so dragOnto(item(1), slot(1)) is a correct placement and dragOnto(item(1), slot(2)) is
// a wrong one.
class Labelling : public DragPanel {
protected:
    void build(const std::string& type, Json extra = Json::object(), Json components = Json::array()) {
        // Saved before play starts, so that finding "English" later proves the activity overwrote
        // an existing choice and didn't just fill an empty setting.
        settings::setString(world, "Language", "Arabic");
        addItem("Leaf", Vec2(-300, 250));
        addItem("Root", Vec2(0, 250));
        addItem("Stem", Vec2(300, 250));
        addSlot("Leaf", Vec2(-400, -250));
        addSlot("Root", Vec2(0, -250));
        addSlot("Stem", Vec2(400, -250));
        Json start = button("ep.start", "TapToStart", "ep.object", "TaptooStart", false);
        // The button can't be tapped at first, so the activity itself has to make it usable. Index
        // 1 must stay the Button in the components that button() writes.
        start["components"][1]["fields"]["interactable"] = false;
        start["children"] = {textObject("ep.caption", "Caption")};
        addToCanvas(start);
        addToLevel(plainObject("ep.next", "Next", false));
        Json description = plainObject("ep.description", "Description", false);
        description["components"] = {{{"type", "Image"}}};
        addToCanvas(description);
        Json fields = {{"Draggables", itemRefs()}, {"TaptoStart", ref("ep.start")}, {"NextObject", ref("ep.next")},
                       {"Instruction", "Drag each name onto its part of the plant."}};
        // Applied after the common fields, so an entry in `extra` adds a field or replaces the
        // default of the same name.
        for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
        addController(type, "ep.ctl", fields, true, components);
        loadPanel();
        startPlay();
    }
    LabeImage& activity() { return *at("Episode").getComponent<LabeImage>(); }
    bool startTappable() { return at("EpisodeCanvas/TapToStart").getComponent<Button>()->isInteractable(); }
    // Waits for "Tap to Start" and taps it, as the player does before the cards can be reached.
    void begin() {
        // The limit of 600 frames is 10 seconds, which leaves room beyond the 8 seconds of
        // instruction.
        ASSERT_GE(framesUntil([&] { return startTappable(); }, 600), 0);
        ASSERT_TRUE(tap("EpisodeCanvas/TapToStart"));
    }
};

TEST_F(Labelling, TheLanguageIsEnglishAndSaved) {
    build("LabeImage");
    EXPECT_EQ(activity().Language, "English");
    // Checked in the store as well as on the component, since the language has to be saved and not
    // only held.
    EXPECT_EQ(settings::getString(world, "Language"), "English");
}

TEST_F(Labelling, TheStartButtonShowsTheInstructionForEightSecondsThenTapToStart) {
    build("LabeImage");
    // Some level time may already have passed here, so it is taken off the 8 seconds below.
    const double shownAt = levelTime();
    EXPECT_TRUE(shown("EpisodeCanvas/TapToStart"));
    EXPECT_EQ(text("EpisodeCanvas/TapToStart/Caption"), "Drag each name onto its part of the plant.");
    EXPECT_FALSE(startTappable());
    // Stops 2 frames before the 8 seconds are over. With 0.5 seconds already gone, that is 7.5 ×
    // 60 − 2 = 448 steps. The 3 steps that follow carry it just past the limit.
    step(static_cast<int>((8.0 - shownAt) * 60) - 2);
    EXPECT_FALSE(startTappable());
    step(3);
    EXPECT_EQ(text("EpisodeCanvas/TapToStart/Caption"), "Tap to Start");
    EXPECT_TRUE(startTappable());
    ASSERT_TRUE(tap("EpisodeCanvas/TapToStart"));
    EXPECT_FALSE(shown("EpisodeCanvas/TapToStart"));
}

TEST_F(Labelling, PlacingEveryCardCompletesAndShowsWhatComesNext) {
    build("LabeImage");
    begin();
    dragOnto(item(0), slot(0));
    // The second card on the third slot counts as one wrong decision. The card isn't used up by
    // it, as the next drag places it correctly.
    dragOnto(item(1), slot(2));
    EXPECT_EQ(activity().WrongDecisions, 1);
    dragOnto(item(1), slot(1));
    // Two of the three cards are placed, so the activity must still be open.
    EXPECT_TRUE(shown("Episode"));
    EXPECT_EQ(logged("Root slotted"), 1u);
    dragOnto(item(2), slot(2));
    EXPECT_TRUE(shown("Next"));
    EXPECT_FALSE(shown("Episode"));
}

// Runs the video variant. SetUp() already builds the level and taps the start button, so each test
// begins with the cards within reach. The English clips last 2, 2 and 3 seconds, and the waits in
// the tests follow from these lengths.
class LabellingWithVideo : public Labelling {
protected:
    void SetUp() override {
        Labelling::SetUp();
        build("LabelImagewithVideo",
              {{"DescriptionEnglishAudio", Json::array({{{"name", "leaf_en"}, {"length", 2}},
                                                        {{"name", "root_en"}, {"length", 2}},
                                                        {{"name", "stem_en"}, {"length", 3}}})},
               {"DescriptionArabicAudio", Json::array({"leaf_ar", "root_ar", "stem_ar"})},
               {"DescriptionImage", ref("ep.description")},
               {"DescriptionSprites", Json::array({"leaf", "root", "stem"})}},
              Json::array({{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}}}));
        begin();
    }
    std::string descriptionSprite() { return at("EpisodeCanvas/Description").getComponent<Image>()->sprite; }
};

TEST_F(LabellingWithVideo, EachPlacedCardShowsItsPictureWhileItsEnglishDescriptionPlays) {
    // The second card is placed first on purpose. "root" and "root_en" must follow from the card's
    // index, not from how many cards have been placed.
    dragOnto(item(1), slot(1));
    EXPECT_TRUE(shown("EpisodeCanvas/Description"));
    EXPECT_EQ(descriptionSprite(), "root");
    EXPECT_EQ(played("root_en"), 1u);
    EXPECT_EQ(played("root_ar"), 0u);
    // root_en lasts 2 seconds, or 120 frames. The picture still shows at 118 and is gone by 121.
    step(118);
    EXPECT_TRUE(shown("EpisodeCanvas/Description"));
    step(3);
    EXPECT_FALSE(shown("EpisodeCanvas/Description"));
}

TEST_F(LabellingWithVideo, ItCompletesOnlyAfterTheLastDescriptionHasPlayed) {
    dragOnto(item(0), slot(0));
    // 130 frames outlast the 120 of a 2-second clip, so each description has ended before the next
    // card is placed.
    step(130);
    dragOnto(item(1), slot(1));
    step(130);
    dragOnto(item(2), slot(2));
    EXPECT_EQ(descriptionSprite(), "stem");
    // stem_en lasts 3 seconds, or 180 frames. At 170 all cards are placed but the activity must
    // still wait, and by 185 it has completed.
    step(170);
    EXPECT_TRUE(shown("Episode")) << "the last description is still playing";
    EXPECT_FALSE(shown("Next"));
    step(15);
    EXPECT_FALSE(shown("Episode"));
    EXPECT_TRUE(shown("Next"));
    // One log line for each placed card, so no description was skipped or started twice.
    EXPECT_EQ(logged("IN PLayDescritption"), 3u);
}

}  // namespace
}  // namespace mg::minigame_test
