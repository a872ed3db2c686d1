#pragma once
// exit1: the close button of a panel that paused the game: switches off its panel and resumes the game.
#include "props/exit.h"

namespace mg {

class exit1 : public exit {
public:
    static void reflect(ClassBuilder<exit1>& c);

    void exitt() override;
};

}  // namespace mg
