/*
 * Gives the KeypadKey base the world's dialpadButtonPressed event to raise, and registers its
 * fields through the shared reflectKeypadKey().
 */
#include "minigames/dialpadbuttonvalue.h"

#include "minigames/keypad_key_events.h"

namespace mg {

void dialpadbuttonvalue::reflect(ClassBuilder<dialpadbuttonvalue>& c) { reflectKeypadKey(c); }

KeyPressEvent& dialpadbuttonvalue::pressedEvent() { return keypadKeyEventsOf(world()).dialpadButtonPressed; }

}  // namespace mg
