#pragma once
// An engine that reads the real controllers from assets/ and knows the character classes.
#include "content/characters/CharacterBody.h"
#include "content/characters/characters.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace fc::test {

struct CharacterRig {
    Engine engine{EngineConfig{FC_TEST_ASSET_DIR, {}, 1}};

    CharacterRig() { registerCharacterClasses(); }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

} // namespace fc::test
