/*
 * Splits a dialogue at its stars and plays it line by line. StartCutSceneDailogues resets the
 * state and shows the opening line; a press sets showNextDailogue, which onFrame turns into the
 * next line or the ending. Each line is typed by a sequence whose id is kept in typing_ and which
 * is stopped before another starts. Both the last line and a skip set ending_ and reach
 * EndCutScene after kEndDelay, which restores the music and tells the CutSceneObj.
 */
#include "missions/CutSceneManager.h"

#include "audio/SoundManager.h"
#include "missions/CutSceneObj.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace {

// The byte length of the UTF-8 character starting at `c` (1 for a stray byte), so typing
// never splits a typographic apostrophe.
size_t utf8Length(unsigned char c) {
    // The curly apostrophe starts with 0xE2, so it falls in the second case and its 3 bytes are
    // added together.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

fc::AudioSource* gameplayMusic() {
    SoundManager* sm = SoundManager::Instance();
    return sm ? sm->GamePlayLoop.get() : nullptr;
}

void showObject(const fc::Handle<fc::GameObject>& h, bool on) {
    if (fc::GameObject* o = h.get()) o->setActive(on);
}

// One letter per 0.022 s of game time since the line started, however long the frames are.
fc::Sequence typeInto(fc::Handle<fc::Text> text, std::string line, const fc::Time* clock,
                      std::function<void()> done) {
    // The line is held by value because the sequence outlives the call that started it.
    const double started = clock->time;
    for (size_t at = 0, letters = 0; at < line.size();) {
        co_await fc::NextFrame{};
        fc::Text* t = text.get();
        if (!t) co_return;
        // After 0.05 s, 0.05 / 0.022 is about 2.27, so 2 letters are due; a long frame adds
        // several at once. The 1e-6 keeps a quotient such as 1.9999999 from losing a letter.
        const auto due =
            static_cast<size_t>((clock->time - started) / CutSceneManager::kLetterSeconds + 1e-6);
        for (; letters < due && at < line.size(); ++letters) {
            const size_t n =
                std::min(utf8Length(static_cast<unsigned char>(line[at])), line.size() - at);
            t->text.append(line, at, n);
            at += n;
        }
    }
    done();
}

} // namespace

void CutSceneManager::describe(fc::ClassBuilder<CutSceneManager>& c) {
    c.field("dailogs", &CutSceneManager::dailogs);
    c.field("friendChat", &CutSceneManager::friendChat);
    c.field("heroChat", &CutSceneManager::heroChat);
    c.field("friendTxt", &CutSceneManager::friendTxt);
    c.field("heroTxt", &CutSceneManager::heroTxt);
    c.field("heroAnimator", &CutSceneManager::heroAnimator);
    c.field("friendAnimator", &CutSceneManager::friendAnimator);
    c.field("chat", &CutSceneManager::chat);
    c.field("currentCutScene", &CutSceneManager::currentCutScene);
    c.field("simpleCutscene", &CutSceneManager::simpleCutscene);
    c.field("twoScreenCutScene", &CutSceneManager::twoScreenCutScene);
    c.field("mainImage", &CutSceneManager::mainImage);
    c.field("jailRender", &CutSceneManager::jailRender);
    c.field("cloud", &CutSceneManager::cloud);
    c.field("thiefImage", &CutSceneManager::thiefImage);
    c.field("carImage", &CutSceneManager::carImage);
    c.field("showNextDailogue", &CutSceneManager::showNextDailogue);
    c.field("dailogueIndex", &CutSceneManager::dailogueIndex);
    c.field("previousSoundVal", &CutSceneManager::previousSoundVal);
    c.op("NextDailogue", &CutSceneManager::NextDailogue);
    c.op("SkipCutScene", &CutSceneManager::SkipCutScene);
    c.op("EndCutScene", &CutSceneManager::EndCutScene);
    c.op("ShowCloudAndThief", &CutSceneManager::ShowCloudAndThief);
    c.op("ShowCloudAndCar", &CutSceneManager::ShowCloudAndCar);
}

std::vector<std::string> CutSceneManager::splitLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t star; (star = s.find('*', from)) != std::string::npos; from = star + 1)
        lines.push_back(s.substr(from, star - from));
    lines.push_back(s.substr(from));
    return lines;
}

void CutSceneManager::onStart() {
    if (fc::AudioSource* music = gameplayMusic()) {
        // The volume is saved before it is lowered; ducked_ records that there is one to give
        // back.
        previousSoundVal = music->volume;
        music->volume = kDuckedVolume;
        ducked_ = true;
    }
    if (CutSceneObj* cs = currentCutScene.get()) friendAnimator = cs->friendAnim;
}

// Leaving the level mid-dialogue must not leave the persistent music turned down.
void CutSceneManager::onDestroy() {
    // Once EndCutScene has given the volume back, writing it again could undo a later change.
    if (!ducked_) return;
    if (fc::AudioSource* music = gameplayMusic()) music->volume = previousSoundVal;
    ducked_ = false;
}

void CutSceneManager::StartCutSceneDailogues(const std::string& s, fc::Animator* anim,
                                             CutSceneObj* cutScene) {
    dailogs = s;
    chat = splitLines(s);
    friendAnimator = anim ? anim->handleAs<fc::Animator>() : fc::Handle<fc::Animator>();
    currentCutScene = cutScene ? cutScene->handleAs<CutSceneObj>() : fc::Handle<CutSceneObj>();
    // A shorter dialogue after a longer one must not start at the old line.
    dailogueIndex = 0;
    showNextDailogue = false;
    ending_ = false;
    openingSequence();
}

fc::AudioSource* CutSceneManager::voice() const {
    CutSceneObj* cs = currentCutScene.get();
    return cs ? cs->cutSceneAudioSource.get() : nullptr;
}

void CutSceneManager::playLineClip(int32_t index) {
    CutSceneObj* cs = currentCutScene.get();
    fc::AudioSource* source = voice();
    if (!cs || !source || index < 0 || static_cast<size_t>(index) >= cs->dailogsSounds.size())
        return;
    const fc::AudioClipRef& clip = cs->dailogsSounds[static_cast<size_t>(index)];
    // A line with an empty clip reference stays silent without a log; an unknown id is reported
    // below.
    if (clip.empty()) return;
    if (!clip.get()) {
        fc::logError("CutSceneObj on \"" + cs->gameObject().name + "\": dailogsSounds[" +
                     std::to_string(index) + "] names the unknown clip \"" + clip.id() + "\"");
        return;
    }
    source->playOneShot(clip);
}

// Odd lines pass true and 0, even lines false and 4; a fully typed line and the last line's ending
// go back to false and 4.
void CutSceneManager::setConversation(bool friendTalks, int32_t heroValue) {
    if (fc::Animator* a = friendAnimator.get()) a->setBool("Conversation", friendTalks);
    if (fc::Animator* a = heroAnimator.get()) a->setInteger("Conversation", heroValue);
}

void CutSceneManager::stopTyping() {
    if (typing_) stopSequence(typing_);
    typing_ = 0;
}

void CutSceneManager::typeLine(fc::Text* into, int32_t index) {
    // The old sequence has to stop before the text is cleared, or it would go on adding its
    // letters to the new line.
    stopTyping();
    if (!into) {
        fc::logError("CutSceneManager on \"" + gameObject().name + "\": no text to type line " +
                     std::to_string(index) + " into");
        return;
    }
    into->text.clear();
    if (index < 0 || static_cast<size_t>(index) >= chat.size()) {
        fc::logError("CutSceneManager on \"" + gameObject().name + "\": line " +
                     std::to_string(index) + " is past the dialogue's " +
                     std::to_string(chat.size()) + " lines");
        return;
    }
    // The callback holds a handle, not this, so a manager gone by then is skipped.
    fc::Handle<CutSceneManager> self = handleAs<CutSceneManager>();
    typing_ = startSequence(
        typeInto(into->handleAs<fc::Text>(), chat[static_cast<size_t>(index)], &time(), [self] {
            if (CutSceneManager* m = self.get()) {
                m->typing_ = 0;
                m->setConversation(false, 4);
            }
        }));
}

// Even lines (the opening one included) go in the friend's bubble and text, odd ones in the
// hero's, so the bubbles alternate; the scene seats each bubble by the one who speaks it.
void CutSceneManager::showLine(int32_t index) {
    const bool odd = index % 2 == 1;
    showObject(heroChat, odd);
    showObject(friendChat, !odd);
    setConversation(odd, odd ? 0 : 4);
    typeLine(odd ? heroTxt.get() : friendTxt.get(), index);
}

void CutSceneManager::openingSequence() {
    if (fc::AudioSource* source = voice(); source && !source->clip.empty()) source->play();
    if (!chat.empty() && chat[0] == " " && chat.size() > 1) dailogueIndex = 1;
    playLineClip(dailogueIndex);
    showLine(dailogueIndex);
}

void CutSceneManager::NextDailogue() {
    // Several presses within one frame set the same flag and move one line on.
    if (!ending_) showNextDailogue = true;
}

void CutSceneManager::onFrame() {
    if (!showNextDailogue) return;
    showNextDailogue = false;
    stopTyping();
    // With 7 lines, index 6 gives 7 >= 7 and ends the dialogue. Adding 1 on the left avoids size()
    // - 1, which would wrap for an empty chat.
    if (static_cast<size_t>(dailogueIndex) + 1 >= chat.size()) {
        for (auto* t : {friendTxt.get(), heroTxt.get()})
            if (t) t->text.clear();
        setConversation(false, 4);
        showObject(heroChat, false);
        showObject(friendChat, false);
        // Blocks presses during the delay, so they can't schedule EndCutScene a second time.
        ending_ = true;
        invoke("EndCutScene", kEndDelay);
        return;
    }
    if (fc::AudioSource* source = voice()) source->stop();
    ++dailogueIndex;
    playLineClip(dailogueIndex);
    // A blank line still uses up an index, which keeps the sides in step: in "A* *B" the lines A
    // and B are 0 and 2, both the friend's. Just a single space counts; an empty piece is shown as
    // a line.
    if (chat[static_cast<size_t>(dailogueIndex)] == " ") {
        showNextDailogue = true; // a blank line is passed over on the next frame
        return;
    }
    for (auto* t : {friendTxt.get(), heroTxt.get()})
        if (t) t->text.clear();
    showLine(dailogueIndex);
}

void CutSceneManager::SkipCutScene() {
    if (ending_) return;
    stopTyping();
    // A press waiting for onFrame is dropped, or it would still move the dialogue on.
    showNextDailogue = false;
    if (fc::Animator* a = heroAnimator.get()) a->setInteger("Conversation", 4);
    ending_ = true;
    invoke("EndCutScene", kEndDelay);
}

void CutSceneManager::EndCutScene() {
    // The music comes back before the check for a cut scene, so it is restored even when none is
    // set.
    if (fc::AudioSource* music = gameplayMusic(); music && ducked_)
        music->volume = previousSoundVal;
    ducked_ = false;
    if (fc::AudioSource* source = voice()) source->stop();
    CutSceneObj* cs = currentCutScene.get();
    if (!cs) return;
    showObject(cs->cutSceneCamera, false);
    if (fc::Animator* f = cs->friendAnim.get()) f->gameObject().setActive(false);
    cs->gameObject().setActive(false);
    // Called last, when the camera, friend and scene object have already been switched off.
    cs->dialogueEnded();
}

void CutSceneManager::ShowCloudAndThief() {
    showObject(cloud, true);
    showObject(thiefImage, true);
}

void CutSceneManager::ShowCloudAndCar() {
    showObject(cloud, true);
    showObject(carImage, true);
}
