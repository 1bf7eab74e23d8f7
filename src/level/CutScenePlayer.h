#pragma once
// What a mission task needs of a dialogue cut scene: start it and learn, once, that it ended
// (its last line passed or skipped). Implemented by missions/CutSceneObj; declared here so a
// task can hold it typed wherever it sits.
#include <functional>

class CutScenePlayer {
public:
    virtual ~CutScenePlayer() = default;
    // Starts the dialogue; `ended` runs once when it ends (at once, with an error line, when
    // the scene cannot play). A second call replaces the callback of a dialogue still running.
    virtual void PlayCutScene(std::function<void()> ended) = 0;
    virtual bool CutScenePlaying() const = 0;
};
