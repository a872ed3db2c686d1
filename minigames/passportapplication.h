#pragma once
// passportapplication: the passport decision. The episode camera is on and the controls are hidden from the start;
// walking into the volume shows the application set-up with its two decision buttons. Approving shows the accepted
// view and wins the level a second later; rejecting shows the rejected view and loses it a second later. Both
// buttons hide with the decision, so only one decision is made.
#include "platform/core/component.h"

namespace mg {

class Collider;

class passportapplication : public Component {
public:
    static void reflect(ClassBuilder<passportapplication>& c);

    // Approve the application.
    void pass();
    // Reject the application.
    void failed();
    // One second after an approval: success, set-up hidden.
    Routine parroved();
    // One second after a rejection: failure, set-up hidden.
    Routine unaprroved();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;

    ObjectRef passsystem;
    ObjectRef curpass;
    ObjectRef passcam;
    ObjectRef accept;
    ObjectRef reject;
    ObjectRef gm;
    ObjectRef button1;
    ObjectRef button2;
    ObjectRef passaccept;
    ObjectRef passreject;
};

}  // namespace mg
