/*
 * Asks for scene index 1 at start, without a delay or any stored state.
 */
#include "flow/LoadScene.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

void LoadScene::describe(fc::ClassBuilder<LoadScene>&) {}

void LoadScene::onStart() {
    engine().scenes().loadScene(1);
}
