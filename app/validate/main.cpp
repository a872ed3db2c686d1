// mg-validate: reports every problem of the scene files and exits with 1 when there is any. It knows every
// class of the engine and the game, so a misspelt component or field in the content is caught.
#include "app/runner/game_session.h"
#include "platform/scene/validate.h"

int main(int argc, char** argv) { return mg::runValidate(argc, argv, [] { mg::registerEverything(); }); }
