// WinUI: the first level's victory overlay; next leads on to the second level.
#pragma once

#include "ui/ResultOverlay.h"

class WinUI : public VictoryOverlay {
public:
    static WinUI* create();

protected:
    eng::Scene* createNextScene() override;
};
