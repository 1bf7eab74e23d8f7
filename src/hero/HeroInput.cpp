/*
 * Whether controls are open is sampled once, at construction.
 */
#include "hero/HeroInput.h"

#include "level/GamePlayUI.h"

HeroInput::HeroInput(const fc::Input& in) : in_(in) {
    const GamePlayUI* ui = GamePlayUI::Instance();
    open_ = !ui || ui->playerControlsShown();
}
