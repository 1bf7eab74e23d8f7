// Ads never cover what a player must reach or read: on every screen, at the landscape phone
// shapes from 16:9 to 20:9, no button, slider, stick, text or map picture lies under a banner
// the screen can show.
#include "ContentTree.h"

#include "app/Classes.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Canvas.h"
#include "services/AdsController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;
using fc::json;
using fc::UiBox;
using fc::Vec2;

namespace {

const fs::path kAssets = FC_TEST_ASSET_DIR;

enum Ad { TopBanner = 1, SquareBanner = 2 };

// Which banners can be up while a screen shows, from the game code's show and hide calls:
// the banner is up through play and on every menu screen; the square banner joins it on the
// pause and level-end panels, the loading screens (and what they open) and the exit question.
// A screen inherits the banners of the screens it lies under.
struct Shown {
    const char* scene;
    const char* path;
    int ads;
};
constexpr Shown kShown[] = {
    {"0_loading.json", "/RemoteControl/Canvas/randomAd", TopBanner},
    {"1_mainmenu.json", "/MainMenu", TopBanner},
    {"1_mainmenu.json", "/MainMenu/ExitQuestion", SquareBanner},
    {"1_mainmenu.json", "/MainMenu/loadingPanal", SquareBanner},
    {"2_gameplay.json", "/GamePlayCanvas", TopBanner},
    {"2_gameplay.json", "/GamePlayCanvas/LevelPausePanel", SquareBanner},
    {"2_gameplay.json", "/GamePlayCanvas/privacyPolicy", SquareBanner},
    {"2_gameplay.json", "/GamePlayCanvas/LevelCompletePanel", SquareBanner},
    {"2_gameplay.json", "/GamePlayCanvas/LevelFailPanel", SquareBanner},
    {"2_gameplay.json", "/GamePlayCanvas/LoadingPanel", SquareBanner},
};

// Landscape phones, from 16:9 to 20:9.
constexpr Vec2 kScreens[] = {{1920, 1080}, {2400, 1080}};

bool within(const std::string& path, const std::string& root) {
    return path == root || path.starts_with(root + "/");
}

int adsOver(const std::string& scene, const std::string& path) {
    int ads = 0;
    for (const Shown& s : kShown)
        if (scene == s.scene && within(path, s.path)) ads |= s.ads;
    return ads;
}

Vec2 vec2(const json& fields, const char* key, Vec2 fallback) {
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() != 2) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The rect of an object as the UI lays it out (see UiRect::layout).
fc::UiRectSpec rectOf(const ContentNode& n) {
    const fc::Vec3 at = n.position, s = n.scale;
    const auto* r = n.component("UiRect");
    if (!r) return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {at.x, at.y}, {0, 0}, {s.x, s.y}};
    const fc::UiRectSpec d;
    const json& f = r->fields;
    return {vec2(f, "anchorMin", d.anchorMin), vec2(f, "anchorMax", d.anchorMax),
            vec2(f, "pivot", d.pivot),         vec2(f, "position", d.position) + Vec2(at.x, at.y),
            vec2(f, "size", d.size),           {s.x, s.y}};
}

bool overlaps(const UiBox& a, const UiBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// What a player must reach or read: interactive controls, text, and camera pictures (maps).
bool mustStayClear(const ContentNode& n) {
    for (const char* type : {"Button", "Slider", "HoldButton", "TouchStick", "Text"})
        if (n.component(type)) return true;
    const auto* img = n.component("Image");
    return img && !img->fields.value("texture", std::string()).empty();
}

struct Placed {
    const ContentNode* node;
    UiBox box; // screen pixels, y up; a scroll area's content: the area it scrolls in
};

// Lays out every canvas of the tree for the screen, inactive objects included (any may be
// switched on).
std::vector<Placed> layout(const ContentTree& t, Vec2 screen) {
    std::vector<Placed> out;
    std::function<void(const ContentNode&, const UiBox&, const fc::UiSpace&, const UiBox*)> visit =
        [&](const ContentNode& n, const UiBox& local, const fc::UiSpace& space,
            const UiBox* scroll) {
            const fc::UiPlaced p = fc::placeRect(local, space, rectOf(n));
            out.push_back({&n, scroll ? *scroll : p.canvas});
            const UiBox* inner =
                scroll ? scroll : (n.component("ScrollArea") ? &out.back().box : nullptr);
            const UiBox keep = inner ? *inner : UiBox{};
            for (const auto& c : n.children)
                visit(*c, p.local, p.space, inner ? &keep : nullptr);
        };
    std::function<void(const ContentNode&)> roots = [&](const ContentNode& n) {
        if (const auto* c = n.component("Canvas")) {
            const fc::Canvas defaults;
            const float scale = fc::canvasScale(
                screen, vec2(c->fields, "referenceResolution", defaults.referenceResolution),
                c->fields.value("matchWidthOrHeight", defaults.matchWidthOrHeight));
            const UiBox root{{0, 0}, screen / scale};
            out.push_back({&n, {{0, 0}, screen}});
            for (const auto& ch : n.children)
                visit(*ch, root, {{0, 0}, {scale, scale}}, nullptr);
            return;
        }
        for (const auto& ch : n.children)
            roots(*ch);
    };
    for (const auto& r : t.roots())
        roots(*r);
    return out;
}

// The banners' boxes on the screen, at the sizes and positions the ads controller uses.
std::map<Ad, UiBox> adBoxes(Vec2 screen) {
    const AdsController ads;
    const fc::Canvas overlay;
    const float scale =
        fc::canvasScale(screen, overlay.referenceResolution, overlay.matchWidthOrHeight);
    const UiBox root{{0, 0}, screen / scale};
    const fc::UiSpace space{{0, 0}, {scale, scale}};
    auto box = [&](fc::AdSize size, fc::AdPosition at) {
        return fc::placeRect(root, space, fc::AdNetwork::bannerRect(size, at)).canvas;
    };
    return {{TopBanner, box(AdsController::simpleBannerSize(), ads.simpleBanner)},
            {SquareBanner, box(AdsController::squareBannerSize(), ads.squareBanner)}};
}

} // namespace

TEST(AdLayout, NoControlOrTextUnderABannerTheScreenShows) {
    registerAllClasses();
    fc::TemplateLibrary templates{kAssets / "templates"};
    // The scene must not move the banners from where the layout expects them.
    std::vector<std::string> errors;
    const auto remote = templates.get("RemoteControl", errors);
    ASSERT_TRUE(remote) << (errors.empty() ? "" : errors.front());
    const ContentTree remoteTree("templates/RemoteControl.json", {*remote});
    remoteTree.forEach([&](const ContentNode& n) {
        if (const auto* c = n.component("AdsController")) {
            EXPECT_FALSE(c->fields.contains("simpleBanner")) << remoteTree.where(n);
            EXPECT_FALSE(c->fields.contains("squareBanner")) << remoteTree.where(n);
        }
    });

    for (const char* file : {"0_loading.json", "1_mainmenu.json", "2_gameplay.json"}) {
        auto desc = fc::loadSceneFile(kAssets / "scenes" / file, templates, errors);
        ASSERT_TRUE(desc) << file << ": " << (errors.empty() ? "" : errors.front());
        const ContentTree tree(file, desc->objects);
        for (const Vec2 screen : kScreens) {
            const auto ads = adBoxes(screen);
            for (const Placed& p : layout(tree, screen)) {
                const int shown = adsOver(file, p.node->path);
                if (!shown || !mustStayClear(*p.node)) continue;
                for (const auto& [ad, box] : ads)
                    if ((shown & ad) && overlaps(p.box, box))
                        ADD_FAILURE()
                            << tree.where(*p.node) << " lies under the "
                            << (ad == TopBanner ? "banner" : "square banner") << " at " << screen.x
                            << "x" << screen.y << " (" << p.box.min.x << "," << p.box.min.y << ")-("
                            << p.box.max.x << "," << p.box.max.y << ")";
            }
        }
    }
}
