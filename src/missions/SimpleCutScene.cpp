/*
 * Waits 1.5 s, then switches on the friend model and the camera, each only if it is there.
 */
#include "missions/SimpleCutScene.h"

void SimpleCutScene::describe(fc::ClassBuilder<SimpleCutScene>& c) {
    c.field("camera", &SimpleCutScene::camera);
    c.field("playerPosition", &SimpleCutScene::playerPosition);
    c.field("friendModel", &SimpleCutScene::friendModel);
}

void SimpleCutScene::onStart() {
    // `self` is a parameter because the coroutine keeps its parameters; a capture would die with
    // the temporary lambda.
    startSequence([](SimpleCutScene* self) -> fc::Sequence {
        co_await fc::WaitSeconds{kRevealDelay};
        for (const auto* h : {&self->friendModel, &self->camera})
            if (fc::GameObject* o = h->get()) o->setActive(true);
        co_await fc::WaitSeconds{kHold};
    }(this));
}
