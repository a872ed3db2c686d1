#pragma once
// The scan mechanism shared by the scanner episodes (humanscan, scancontrols2, scancontrols). The scanner camera is
// on from the start; any collider entering the volume hides the player's controls and shows the scanner set-up;
// each press of the scan button adds (frame time / 100 + 0.15) to the scan meter, which never drains. While the
// meter is above 0.95 the scan is complete and the controller's completion step runs every frame. Each controller
// decides what set-up, entry, completion and its decisions do.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

class Collider;

inline constexpr float kScanMeterStart = 0.01f;
inline constexpr float kScanPressGain = 0.15f;
inline constexpr float kScanComplete = 0.95f;  // strictly above

class ScannerController : public Component {
public:
    // One press of the scan button.
    void scan();
    bool scanComplete() const;

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    ObjectRef scancam;
    Ref<Image> Mask;
    ObjectRef scansystem;
    ObjectRef scanobj;
    ObjectRef btnscan;
    ObjectRef gm;
    ObjectRef nav;

protected:
    // Run at creation after the camera is switched on.
    virtual void setUp() = 0;
    // Run on entry after the controls are hidden, before the set-up shows.
    virtual void entrySteps() {}
    // Run every frame while the scan is complete.
    virtual void completed() = 0;
};

// The fields every scanner controller shares, for its registration.
template <class T>
void reflectScannerFields(ClassBuilder<T>& c) {
    c.field("scancam", &T::scancam)
        .field("Mask", &T::Mask)
        .field("scansystem", &T::scansystem)
        .field("scanobj", &T::scanobj)
        .field("btnscan", &T::btnscan)
        .field("gm", &T::gm)
        .field("nav", &T::nav)
        .op("scan", &T::scan);
}

// A scanner that ends in a decision on the scanned person: completion offers the clear and reject buttons.
class DecidingScanner : public ScannerController {
public:
    virtual void reject() = 0;
    virtual void clear() = 0;

    ObjectRef dummy;  // plays "scan" at the decision
    ObjectRef btnreject;
    ObjectRef btnclear;

protected:
    void completed() override;
    // The shared opening of a rejection: controls back, "scan" played, then the outcome.
    void rejectWith(bool won);
};

template <class T>
void reflectDecidingScannerFields(ClassBuilder<T>& c) {
    reflectScannerFields(c);
    c.field("dummy", &T::dummy)
        .field("btnreject", &T::btnreject)
        .field("btnclear", &T::btnclear)
        .op("reject", &T::reject)
        .op("clear", &T::clear);
}

}  // namespace mg
