// The top bar's calls into the play layer, kept apart until the play layer's header exists.
#include "controller/Scenes/MenuLayer.h"

// PLACEHOLDER (play layer): with "controller/Scenes/GameLayer.h" included these become
// gameLayer_->openMenu(), gameLayer_->undo() and gameLayer_->showHint().
void MenuLayer::openGameMenu() {}

void MenuLayer::undoMove() {}

void MenuLayer::showHint() {}
