// WinUI: the first level's victory overlay; next leads on to the second level.
#pragma once

#include "ui/ResultOverlay.h"

class WinUI : public VictoryOverlay {
public:
    static WinUI* create();

protected:
    int levelNumber() const override { return 1; }
};
