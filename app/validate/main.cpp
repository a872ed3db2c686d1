// mg-validate: reports every problem of the scene files and exits with 1 when there is any.
// This program links only the engine's scene library, so it knows the classes the engine registers; the game's
// own program passes its full class registration to runValidate instead (or run this with
// --allow-unknown-classes to check syntax, structure, ids and the engine's classes only).
#include "platform/scene/validate.h"

int main(int argc, char** argv) { return mg::runValidate(argc, argv, [] {}); }
