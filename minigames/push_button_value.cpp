/*
 * Selects `pushButtonPressed` among the world's keypad events as the event this key uses.
 */
#include "minigames/push_button_value.h"

#include "minigames/keypad_key_events.h"

namespace mg {

void pushButtonValue::reflect(ClassBuilder<pushButtonValue>& c) { reflectKeypadKey(c); }

KeyPressEvent& pushButtonValue::pressedEvent() { return keypadKeyEventsOf(world()).pushButtonPressed; }

}  // namespace mg
