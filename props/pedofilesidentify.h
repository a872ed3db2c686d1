#pragma once
// pedofilesidentify: pick the right person. The episode's canvas shows when it starts; walking up to the people
// (tagged "Player") shows the choice button. The right choice shows the closing message with the level's event
// camera and wins, the wrong one fails; the tip shows its hint for 10 seconds.
#include "platform/core/component.h"

namespace mg {

class Button;
class Collider;

class pedofilesidentify : public Component {
public:
    static void reflect(ClassBuilder<pedofilesidentify>& c);

    void rightbtn();
    void wrongbtn();
    void Tipp();
    Routine mytipp();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Ref<Button> btn;
    ObjectRef Tip;
    ObjectRef canvass;
    ObjectRef moralimage;
};

}  // namespace mg
