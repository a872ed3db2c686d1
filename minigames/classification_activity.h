#pragma once
// ClassificationActivity: sorting picture items into groups by dragging them onto slots. After the start button
// the items appear one at a time in a random order; a right drop plays "correct", flashes RightImage for a second
// and brings the next item, a wrong drop plays "wrong", flashes wrongimage and leaves the item to be placed again.
// The eighth right drop wins the level (with the Win sound) and the second wrong drop loses it (with Lose), each
// once. After the last item the controller switches its own object off; the outcome check runs once more just
// before, so an activity of exactly eight items still wins.
#include "platform/core/component.h"

#include <vector>

namespace mg {

class AudioManager;
class Button;
class GameManager;

class ClassificationActivity : public Component {
public:
    static void reflect(ClassBuilder<ClassificationActivity>& c);

    static constexpr int kRightToWin = 8;
    static constexpr int kWrongToLose = 2;

    void TaptooStart();
    void Slotted();
    void NotSlotted();
    void ActivityCompleted();

    Routine NewActivity();
    Routine rightco();
    Routine wrongco();

    void onCreated() override;
    void update() override;

    Ref<AudioManager> AM;
    ObjectRef RightImage;
    ObjectRef wrongimage;
    Ref<GameManager> gm;
    std::vector<ObjectRef> Draggables;
    Ref<Button> TaptoStart;
    int RightDecisions = 0;
    int WrongDecision = 0;
    int Rand = 0;
    int currentIndex = 0;
    std::vector<int> list;  // the shuffled order: entry k shows item (value - 1)
    bool d = false;         // the lose sound has been played
    bool e = false;         // the win sound has been played

private:
    void checkOutcome();
    ObjectRef itemAt(int position) const;
};

}  // namespace mg
