/*
 * Simulates an ad network inside the engine. Load requests wait in `pending_` until the per-frame
 * update finds them due, then end in a success or an injected failure. One full-screen ad at a
 * time can be on screen; its panel, reward countdown and automatic closing are driven by the same
 * update, which also matches banner objects to their views. Callers own the ads and views, while
 * the network keeps weak references except for the ad being shown. Callbacks and ad events go
 * through the main thread queue, so they do not run in the middle of a state change here.
 */
#include "platform/services/AdNetwork.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace fc {
namespace {

struct FormatInfo {
    const char* trace;
    const char* title;
    const char* testUnit;
};
// Rows are looked up by the numeric value of AdFormat, so their order must follow the enum.
constexpr FormatInfo kFormats[kAdFormatCount] = {
    {"banner", "Banner", "local-test/banner"},
    {"interstitial", "Interstitial", "local-test/interstitial"},
    {"rewarded", "Rewarded", "local-test/rewarded"},
    {"rewarded_interstitial", "Rewarded interstitial", "local-test/rewarded-interstitial"},
    {"app_open", "App open", "local-test/app-open"},
};

// Where a banner sits: anchor and pivot (canvas units, y up).
constexpr Vec2 kAnchors[] = {
    {0.5f, 1}, {0.5f, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {0.5f, 0.5f},
};
// Device-independent units of an ad size to canvas units at the reference resolution.
constexpr float kUnitsPerDp = 2.4f;
constexpr int32_t kOverlaySortOrder = 1000;

// `extra` is taken by value and its "op" and "format" are set last, so these two replace any the
// caller put in.
void traceAd(const char* op, AdFormat format, nlohmann::json extra = nlohmann::json::object()) {
    extra["op"] = op;
    extra["format"] = adFormatName(format);
    trace("ad", std::move(extra));
}

GameObject* addUi(Engine& engine, const char* name, GameObject& parent, const UiRectSpec& r) {
    GameObject* o = engine.createObject(name, &parent.transform());
    auto* rect = o->addComponent<UiRect>();
    rect->anchorMin = r.anchorMin;
    rect->anchorMax = r.anchorMax;
    rect->pivot = r.pivot;
    rect->setPosition(r.position);
    rect->size = r.size;
    return o;
}

Text* addText(GameObject& o, std::string text, float size, Color color) {
    auto* t = o.addComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    return t;
}

// Anchors on opposite corners with zero size make the rect cover its whole parent.
UiRectSpec fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}};
}

} // namespace

const char* adFormatName(AdFormat format) {
    return kFormats[static_cast<size_t>(format)].trace;
}

bool isRewardedFormat(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// The step is at 728: a width of 727 gives a height of 50, and 728 gives 90.
AdSize AdSize::adaptive(int32_t width, AdOrientation orientation) {
    // Anchored adaptive banners are taller on wide slots; phones in either orientation get 50.
    (void)orientation;
    return {width, width >= 728 ? 90 : 50};
}

std::string AdNetwork::testAdUnit(AdFormat format) {
    return kFormats[index(format)].testUnit;
}

UiRectSpec AdNetwork::bannerRect(AdSize size, AdPosition position) {
    // The position's numeric value picks the row, so kAnchors must keep the order of AdPosition.
    const Vec2 a = kAnchors[static_cast<size_t>(position)];
    // A 320x50 banner becomes 768x120 canvas units. Using one point as both anchor and pivot keeps
    // an edge banner inside the canvas, flush with that edge.
    const Vec2 units{size.width * kUnitsPerDp, size.height * kUnitsPerDp};
    return {a, a, a, {0, 0}, units, {1, 1}};
}

AdNetwork::AdNetwork(Engine& engine)
    : engine_(engine),
      queue_(engine.service<MainThreadQueue>()), adapters_{{"LocalAdNetwork", {true, "Ready"}}} {
    // The buttons built below name their targets as text, such as "AdOverlay.Click", so the class
    // is registered before a panel or banner can exist.
    registerClass<AdOverlay>();
    system_ = engine_.addSystem(Phase::Animation, [this] { update(); });
}

// The update system captures `this`, so it is removed first. Ads and views hold a pointer to the
// network and may outlive it in their callers' hands, so those still alive are detached.
AdNetwork::~AdNetwork() {
    engine_.removeSystem(system_);
    for (auto& w : ads_)
        if (auto ad = w.lock()) ad->detach();
    for (auto& b : banners_)
        if (auto view = b.view.lock()) view->detach();
}

void AdNetwork::post(std::function<void()> work) {
    queue_.post(std::move(work));
}

void AdNetwork::initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    trace("ad", {{"op", "initialize"}, {"format", ""}});
    // The flag is set inside the queued work, just before the callback, so isInitialized() stays
    // false until the queue gets there. The adapter map is read at that moment too, so a status
    // set in between is the one reported.
    post([this, done = std::move(onComplete)] {
        initialized_ = true;
        if (done) done(adapters_);
    });
}

std::shared_ptr<BannerView> AdNetwork::createBanner(std::string adUnitId, AdSize size,
                                                    AdPosition position) {
    auto view = std::make_shared<BannerView>(this, std::move(adUnitId), size, position);
    // The slot holds the view weakly: once the caller drops its last reference, syncBanners
    // removes the banner's object and the slot.
    banners_.push_back({view, {}});
    return view;
}

// The error is copied into a load when it is requested, so injecting or clearing it does not
// change loads already pending.
void AdNetwork::injectLoadFailure(AdFormat format, std::string error) {
    loadFailures_[index(format)] = std::move(error);
}

// Unlike a load failure, this is looked up at the moment of showing, so it also affects ads loaded
// earlier.
void AdNetwork::injectShowFailure(AdFormat format, std::string error) {
    showFailures_[index(format)] = std::move(error);
}

void AdNetwork::clearInjectedFailures() {
    loadFailures_.fill(std::nullopt);
    showFailures_.fill(std::nullopt);
}

void AdNetwork::requestBanner(BannerView& view, const AdRequest&) {
    ++requests_[index(AdFormat::Banner)];
    traceAd("request", AdFormat::Banner, {{"unit", view.adUnitId()}});
    // With the default delay of 0.5, a request at 10.0 falls due at 10.5. The weak reference lets
    // the caller drop the view while it waits; the load then ends without an event.
    pending_.push_back({engine_.time().unscaledTime + loadDelaySeconds,
                        AdFormat::Banner,
                        view.adUnitId(),
                        {},
                        view.weak_from_this(),
                        loadFailures_[index(AdFormat::Banner)]});
}

void AdNetwork::load(AdFormat format, const std::string& adUnitId, const AdRequest&,
                     LoadCompletion done, AdOrientation) {
    // A banner asked for here is neither counted nor queued, and `done` is not called.
    if (format == AdFormat::Banner) {
        logError("ad network: banners load through their view, not load()");
        return;
    }
    ++requests_[index(format)];
    traceAd("request", format, {{"unit", adUnitId}});
    pending_.push_back({engine_.time().unscaledTime + loadDelaySeconds,
                        format,
                        adUnitId,
                        std::move(done),
                        {},
                        loadFailures_[index(format)]});
}

// Works on unscaled time, so loads and countdowns go on while game time is paused. The order
// matters: the reward is settled before automatic closing is considered, and banners are synced
// last so that loads completed in this frame are taken into account.
void AdNetwork::update() {
    const double now = engine_.time().unscaledTime;
    // Completing a load may start another one; take the due ones out first.
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else
            ++it;
    }
    for (auto& p : due)
        complete(p);

    if (shown_ && isRewardedFormat(shown_->format()) && !rewarded_) {
        rewardLeft_ = std::max(0.0f, rewardLeft_ - engine_.time().unscaledDeltaTime);
        // `rewarded_` becomes true in here, which stops this block on later frames and so limits a
        // showing to one reward.
        if (rewardLeft_ <= 0) grantReward();
        refreshCountdown();
    }
    if (shown_) {
        shownFor_ += engine_.time().unscaledDeltaTime;
        const bool watched = rewarded_ || !isRewardedFormat(shown_->format());
        // A rewarded ad waits for its reward even past the limit: with `autoCloseSeconds` 3 and
        // `rewardSeconds` 5 it closes at about 5 seconds, in the frame that grants the reward.
        if (autoCloseSeconds > 0 && shownFor_ >= autoCloseSeconds && watched) closeShownAd();
    }
    syncBanners();
}

// The counter is shared by all formats and units, so each successful load gets its own number.
std::string AdNetwork::nextResponse(const std::string& adUnitId) {
    return "local ad network, unit " + adUnitId + ", ad " + std::to_string(++served_);
}

void AdNetwork::complete(PendingLoad& p) {
    if (p.format == AdFormat::Banner) {
        auto view = p.banner.lock();
        // A view that was dropped or destroyed while loading gets no event and leaves no trace
        // record.
        if (!view || view->isDestroyed()) return;
        if (p.error) {
            traceAd("load_failed", p.format, {{"error", *p.error}});
            post([view, e = AdError{*p.error}] { view->failedToLoad.fire(e); });
            return;
        }
        traceAd("loaded", p.format, {{"unit", p.adUnitId}});
        // Done before `seen` is captured below, so visibility is judged with the load already
        // completed.
        view->completeLoad(true);
        // A hidden view gets its ad but makes no impression until it is on screen.
        post([view, r = nextResponse(p.adUnitId), v = paidValue, seen = view->isVisible()] {
            view->loaded.fire(r);
            if (!seen) return;
            view->events.impression.fire();
            view->events.paid.fire(v);
        });
        return;
    }
    if (p.error) {
        traceAd("load_failed", p.format, {{"error", *p.error}});
        post([done = std::move(p.done), e = AdError{*p.error}] {
            if (done) done(nullptr, &e);
        });
        return;
    }
    auto ad = std::make_shared<FullScreenAd>(this, p.format, p.adUnitId, nextResponse(p.adUnitId));
    // Clears out ads whose owners have let go, so the list does not grow with every load.
    std::erase_if(ads_, [](const auto& w) { return w.expired(); });
    ads_.push_back(ad);
    traceAd("loaded", p.format, {{"unit", p.adUnitId}});
    // The queued closure keeps the ad alive until delivery. After that the receiver must hold the
    // pointer, or the ad is gone.
    post([done = std::move(p.done), ad] {
        if (done) done(ad, nullptr);
    });
}

// An injected failure is checked first, then whether the ad can still be shown, then whether the
// screen is taken. Either outcome uses the ad up, so a failed show needs a fresh load before
// another try.
void AdNetwork::showAd(FullScreenAd& ad, std::function<void(const AdReward&)> onReward) {
    const AdFormat format = ad.format();
    auto self = ad.shared_from_this();
    traceAd("show", format, {{"unit", ad.adUnitId()}});
    std::string error;
    if (showFailures_[index(format)])
        error = *showFailures_[index(format)];
    else if (!ad.canShowAd())
        error = "the ad was already shown or destroyed";
    else if (shown_)
        error = "another ad is on screen";
    if (!error.empty()) {
        ad.markUsed();
        traceAd("show_failed", format, {{"error", error}});
        post([self, e = AdError{error}] { self->events.failedToOpen.fire(e); });
        return;
    }
    ad.markUsed();
    // This strong reference keeps the ad alive while it is on screen, even if the caller drops its
    // own.
    shown_ = self;
    onReward_ = std::move(onReward);
    rewarded_ = false;
    shownFor_ = 0;
    // A negative `rewardSeconds` counts as 0, and then the reward is granted at the next update.
    rewardLeft_ = isRewardedFormat(format) ? std::max(0.0f, rewardSeconds) : 0;
    buildPanel(ad);
    post([self, v = paidValue] {
        self->events.opened.fire();
        self->events.impression.fire();
        self->events.paid.fire(v);
    });
}

void AdNetwork::grantReward() {
    rewarded_ = true;
    // "reward", not "type": the record's own type field must stay "ad".
    traceAd("reward", shown_->format(), {{"reward", reward.type}, {"amount", reward.amount}});
    // Callback and reward are copied into the queued work, so closing the ad straight afterwards
    // does not lose them.
    if (onReward_) post([fn = onReward_, r = reward] { fn(r); });
}

// Closing before the reward is due drops the callback, so nothing is paid. The ad moves to a local
// first: `shown_` is free for another ad, while the queued event keeps this one alive.
bool AdNetwork::closeShownAd() {
    if (!shown_) return false;
    auto ad = std::move(shown_);
    shown_.reset();
    onReward_ = {};
    if (GameObject* p = panel_.get()) engine_.destroy(p);
    panel_.reset();
    countdown_.reset();
    traceAd("closed", ad->format());
    post([ad] { ad->events.closed.fire(); });
    return true;
}

// Only reports the click; the ad stays on screen and its countdown goes on.
bool AdNetwork::clickShownAd() {
    if (!shown_) return false;
    traceAd("clicked", shown_->format());
    post([ad = shown_] { ad->events.clicked.fire(); });
    return true;
}

GameObject* AdNetwork::overlayPanel() const {
    return panel_.get();
}

std::vector<std::shared_ptr<BannerView>> AdNetwork::visibleBanners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& b : banners_)
        if (auto v = b.view.lock(); v && v->isVisible()) out.push_back(v);
    return out;
}

// Builds the canvas on first use, and again if the handle no longer finds it. It survives scene
// loads, so an ad can stay up across one. The two child names must match those passed to layer().
GameObject& AdNetwork::overlayRoot() {
    if (GameObject* r = root_.get()) return *r;
    GameObject* r = engine_.createObject("AdOverlay");
    engine_.keepAcrossLoads(r);
    r->addComponent<Canvas>()->sortOrder = kOverlaySortOrder;
    engine_.createObject("Banners", &r->transform());
    engine_.createObject("FullScreen", &r->transform());
    root_ = r->handle();
    return *r;
}

GameObject* AdNetwork::layer(const char* name) {
    return overlayRoot().child(name);
}

void AdNetwork::syncBanners() {
    // The predicate does the syncing as well as the erasing. A hidden view loses its object but
    // keeps its slot, so it can be rebuilt when shown again; the slot goes only when the view
    // itself is gone.
    std::erase_if(banners_, [this](BannerSlot& b) {
        auto view = b.view.lock();
        const bool show = view && view->isVisible();
        if (!show && b.ui) {
            engine_.destroy(b.ui.get());
            b.ui.reset();
        }
        if (show && !b.ui) {
            GameObject* parent = layer("Banners");
            // Keeps the slot, so the next update tries again.
            if (!parent) return false;
            GameObject* o =
                addUi(engine_, "Banner", *parent, bannerRect(view->size(), view->position()));
            auto* img = o->addComponent<Image>();
            img->color = {0.93f, 0.93f, 0.9f, 1};
            auto* overlay = o->addComponent<AdOverlay>();
            // A strong reference here would let the banner's own object keep its view alive, and
            // the slot would never be cleared.
            std::weak_ptr<BannerView> weak = view;
            overlay->onClick = [this, weak] {
                if (auto v = weak.lock()) {
                    traceAd("clicked", AdFormat::Banner);
                    post([v] { v->events.clicked.fire(); });
                }
            };
            o->addComponent<Button>()->onClick.push_back({o->handle(), "AdOverlay.Click", {}});
            GameObject* label = addUi(engine_, "Label", *o, fill());
            addText(*label,
                    "Test Ad " + std::to_string(view->size().width) + "x" +
                        std::to_string(view->size().height),
                    30, {0.2f, 0.2f, 0.2f, 1});
            b.ui = o->handle();
        }
        return !view;
    });
}

void AdNetwork::buildPanel(FullScreenAd& ad) {
    GameObject* parent = layer("FullScreen");
    // Without a parent the ad still counts as shown, and its reward and closing run as usual with
    // no panel.
    if (!parent) return;
    GameObject* p = addUi(engine_, "FullScreenAd", *parent, fill());
    p->addComponent<Image>()->color = {0.05f, 0.06f, 0.09f, 0.97f};
    auto* overlay = p->addComponent<AdOverlay>();
    overlay->onClose = [this] { closeShownAd(); };
    overlay->onClick = [this] { clickShownAd(); };
    p->addComponent<Button>()->onClick.push_back({p->handle(), "AdOverlay.Click", {}});

    GameObject* title =
        addUi(engine_, "Title", *p,
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1400, 200}, {1, 1}});
    addText(*title, "<b>Test Ad</b>", 120, {1, 1, 1, 1});
    GameObject* kind =
        addUi(engine_, "Format", *p,
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {1400, 80}, {1, 1}});
    addText(*kind, kFormats[index(ad.format())].title, 54, {0.75f, 0.85f, 1, 1});
    GameObject* count = addUi(engine_, "Countdown", *p,
                              {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {1400, 80}, {1, 1}});
    countdown_ = addText(*count, "", 44, {1, 0.9f, 0.5f, 1})->handleAs<Text>();

    // Anchor and pivot are both the top right corner, so the offset leaves a gap of 40 units to
    // each of those edges.
    GameObject* close =
        addUi(engine_, "CloseButton", *p, {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120}, {1, 1}});
    close->addComponent<Image>()->color = {1, 1, 1, 0.9f};
    // The target is the panel `p`, not the button's own object, because the AdOverlay component
    // sits on the panel.
    close->addComponent<Button>()->onClick.push_back({p->handle(), "AdOverlay.Close", {}});
    GameObject* x = addUi(engine_, "Label", *close, fill());
    addText(*x, "<b>X</b>", 64, {0.1f, 0.1f, 0.1f, 1});
    panel_ = p->handle();
    // Fills in the text at once, so the countdown does not start out blank.
    refreshCountdown();
}

// Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1. Other formats leave the line empty.
void AdNetwork::refreshCountdown() {
    Text* t = countdown_.get();
    if (!t || !shown_) return;
    if (!isRewardedFormat(shown_->format()))
        t->text = "";
    else if (rewarded_)
        t->text = "Reward granted";
    else
        t->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(rewardLeft_))) + " s";
}

// Consent is stored and traced but does not affect loading or showing here. The format is empty
// because the record concerns no single ad, and `partner` tells the three calls apart.
void AdNetwork::setPartnerUserConsent(bool given) {
    consent_.userConsent = given;
    trace("ad", {{"op", "consent"}, {"format", ""}, {"partner", 1}, {"consent", given}});
}

void AdNetwork::setPartnerConsentStatus(bool optedIn, const std::string& messageVersion) {
    consent_.optedIn = optedIn;
    consent_.consentMessageVersion = messageVersion;
    trace("ad", {{"op", "consent"},
                 {"format", ""},
                 {"partner", 2},
                 {"optedIn", optedIn},
                 {"version", messageVersion}});
}

void AdNetwork::setPartnerConsentMetaData(const std::string& key, bool value) {
    // A repeated key takes the latest value; the other keys stay as they were.
    consent_.metaData[key] = value;
    trace("ad",
          {{"op", "consent"}, {"format", ""}, {"partner", 3}, {"key", key}, {"value", value}});
}

} // namespace fc
