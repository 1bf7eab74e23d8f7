/*
 * Builds a small tree of service components on a test engine and steps it frame by frame. The
 * constructor registers the component classes before creating any object, then hangs the ads,
 * analytics and notice objects under one root. Tests call the frame helper and read back the
 * captured log text.
 */
#include "ServicesRig.h"

#include "services/services.h"
#include "state/GameManager.h"

void RevivePanal::describe(fc::ClassBuilder<RevivePanal>& c) {
    c.op("ReviveHero", &RevivePanal::ReviveHero);
}

void RevivePanal::ReviveHero() {
    ++revived;
    ranOn = std::this_thread::get_id();
    if (GameManager* gm = GameManager::Instance()) gm->isReviving = false;
}

ServicesRig::ServicesRig() : net(engine.service<fc::AdNetwork>()) {
    registerServicesClasses();
    fc::registerClass<RevivePanal>();
    // The lambda reads the field at call time, so assigning now moves the clock; run() leaves it
    // alone.
    engine.service<fc::LocalClock>().setSource([this] { return now; });
    root = engine.createObject("RemoteControl");
    ads = engine.createObject("AdsController", &root->transform())->addComponent<AdsController>();
    analytics = engine.createObject("AnalyticsHandler", &root->transform())
                    ->addComponent<AnalyticsHandler>();
    fc::GameObject* n = engine.createObject("randomAd", &root->transform());
    n->setActive(false);
    notice = n->addComponent<RandomAdController>();
    rc = root->addComponent<RemoteControl>();
}

void ServicesRig::run(float seconds, float frame) {
    // The 1e-4 slack absorbs rounding in the summed t: run(1, 0.05) gives 20 frames, not 21.
    for (float t = 0; t < seconds - 1e-4f; t += frame)
        engine.frame(frame);
}

std::vector<std::string> ServicesRig::lines() const {
    std::vector<std::string> out;
    for (const auto& l : log.lines())
        out.push_back(l.text);
    return out;
}

RevivePanal* ServicesRig::addPanel(const char* name) {
    return engine.createObject(name)->addComponent<RevivePanal>();
}
