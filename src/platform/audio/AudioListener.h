#pragma once
// The ears of the game: 3-D sources are heard from this object's position and facing. The
// main camera carries it; when several are enabled, the last one enabled hears.
#include "platform/core/Component.h"

namespace fc {

class AudioListener : public Component {
    FC_COMPONENT(AudioListener, Component)
public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace fc
