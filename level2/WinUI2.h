// WinUI2: the second level's victory overlay; next leads on to the third level.
#pragma once

#include "ui/ResultOverlay.h"

class WinUI2 : public VictoryOverlay {
public:
    static WinUI2* create();

protected:
    int levelNumber() const override { return 2; }
};
