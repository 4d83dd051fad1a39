// WinUI3: the third level's victory overlay; next leads back to the first level, closing the
// ring of levels.
#pragma once

#include "ui/ResultOverlay.h"

class WinUI3 : public VictoryOverlay {
public:
    static WinUI3* create();

protected:
    int levelNumber() const override { return 3; }
};
