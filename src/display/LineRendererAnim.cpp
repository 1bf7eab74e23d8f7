/*
 * Steps through a list of texture names on the object's own line renderer. onStart finds the
 * renderer and reports unknown names, onFrame runs the timer while the renderer is enabled, and
 * advance picks the next index and sends its name through setMaterialTexture. Timer and index are
 * kept in fields, so a renderer switched off and on again resumes where it stopped.
 */
#include "display/LineRendererAnim.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void LineRendererAnim::describe(fc::ClassBuilder<LineRendererAnim>& c) {
    c.field("AnimationTextures", &LineRendererAnim::AnimationTextures);
    c.field("AnimationPlaybackSpeed", &LineRendererAnim::AnimationPlaybackSpeed);
    c.field("myLineRenderer", &LineRendererAnim::myLineRenderer);
    c.field("numberOfAnimationFrames", &LineRendererAnim::numberOfAnimationFrames);
    c.field("animationTimer", &LineRendererAnim::animationTimer);
    c.field("currentFrame", &LineRendererAnim::currentFrame);
}

bool setMaterialTexture(fc::Material& material, int property, const std::string& texture) {
    if (property != LineRendererAnim::kMainTextureProperty) {
        fc::logError("material texture property " + std::to_string(property) +
                     " does not exist; only 0, the main texture, does");
        return false;
    }
    material.texture = texture;
    return true;
}

void LineRendererAnim::onStart() {
    fc::LineRenderer* line = gameObject().getComponent<fc::LineRenderer>();
    // Replaces whatever handle the scene gave. Left empty, it makes onFrame return before advance
    // can use the material.
    myLineRenderer = line ? line->handleAs<fc::LineRenderer>() : fc::Handle<fc::LineRenderer>();
    if (!line)
        fc::logError(gameObject().name + ": LineRendererAnim has no line renderer to animate");
    numberOfAnimationFrames = static_cast<int32_t>(AnimationTextures.size());
    // Names are only reported, not removed, so the frame order and count stay as listed. An empty
    // name passes without a report.
    for (const std::string& name : AnimationTextures)
        if (!name.empty() && !fc::isTextureName(name))
            fc::logError(gameObject().name + ": LineRendererAnim: no texture named \"" + name +
                         "\"; that frame draws plain");
}

void LineRendererAnim::onFrame() {
    const fc::LineRenderer* line = myLineRenderer.get();
    if (!line || !line->enabled()) return;
    // The timer is tested before it grows, and what it overshoots is dropped. With 0.25 s a frame
    // and steps of 0.1 s it reaches 0.3 on the third call and flips on the fourth. A speed of 0 or
    // less flips on every call.
    if (animationTimer < AnimationPlaybackSpeed) {
        animationTimer += time().deltaTime;
        return;
    }
    advance();
    animationTimer = 0;
}

void LineRendererAnim::advance() {
    // Frame indices are checked against the list the scene gave: an empty list shows nothing.
    const int32_t count = static_cast<int32_t>(AnimationTextures.size());
    if (count == 0) return;
    // This also brings a stray index back into range: with 4 textures, 3, 9 and -1 all go to 0,
    // while 1 goes to 2.
    currentFrame = currentFrame >= count - 1 || currentFrame < 0 ? 0 : currentFrame + 1;
    setMaterialTexture(myLineRenderer->material, kMainTextureProperty,
                       AnimationTextures[static_cast<size_t>(currentFrame)]);
}
