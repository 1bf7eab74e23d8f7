#pragma once
// Keeps the city's traffic alive around itself (the game moves it to the view each frame):
// up to maxCars cars on the lanes and maxPedestrians people on the walk graph, placed
// between spawnRadius and despawnRadius away, out of the main camera's view where it can,
// and recycled into pools once farther than despawnRadius or deactivated. An object whose
// TrafficAgent game code switched off has left the traffic: it stays listed, is not counted
// and is not recycled by distance until it is deactivated.
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/kits/TrafficSystem.h"

#include <optional>
#include <string>
#include <vector>

namespace fc {

class GameObject;

class TrafficSpawner : public Component {
    FC_COMPONENT(TrafficSpawner, fc::Component)
public:
    int32_t maxCars = 40;
    int32_t maxPedestrians = 60;
    float spawnRadius = 60;    // metres: nearest a newcomer appears
    float despawnRadius = 180; // metres: farther than this it is recycled
    float fillRadius = 20;     // metres: nearest out of view while first filling the city
    int32_t spawnsPerFrame = 4;
    std::vector<TemplateRef> carPrefabs;
    std::vector<TemplateRef> pedestrianPrefabs;
    std::string avoidTag = "Player"; // the one object cars brake for and people step around
    // The live ones (not in a pool).
    std::vector<Handle<GameObject>> cars;
    std::vector<Handle<GameObject>> pedestrians;

    // People within `radius` metres of `position` run (gunfire, explosions); how many.
    int alarm(const Vec3& position, float radius);
    // One car or person placed now from the pool (or a new copy); null when no place or
    // template was found.
    GameObject* spawnCar();
    GameObject* spawnPedestrian();
    // Puts a live car or person back into its pool.
    void recycle(GameObject& object);
    int liveCars() const { return countLive(cars); }
    int livePedestrians() const { return countLive(pedestrians); }
    size_t pooledCars() const { return carPool_.size(); }
    size_t pooledPedestrians() const { return pedPool_.size(); }

    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    struct Place {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        int index = -1; // lane or walk edge
        float along = 0;
        bool forward = true;
    };
    static int countLive(const std::vector<Handle<GameObject>>& list);
    void checkPrefabs();
    void reserveLists();
    void findAvoid();
    void sweep(std::vector<Handle<GameObject>>& list, std::vector<Handle<GameObject>>& pool);
    void updateView();
    bool inView(const Vec3& p) const;
    bool acceptable(const Vec3& p, float clearance, TrafficKind kind, bool& seen);
    Vec3 aimPoint();
    std::optional<Place> carPlace();
    std::optional<Place> pedestrianPlace();
    void rejoinTraffic(GameObject& o);
    GameObject* take(std::vector<Handle<GameObject>>& pool, const std::vector<TemplateRef>& prefabs,
                     const Place& at);

    std::vector<Handle<GameObject>> carPool_, pedPool_;
    Random random_{0x5eed};
    bool filling_ = true;
    float fillLeft_ = 0;
    bool hasView_ = false;
    Vec3 viewPos_{0}, viewFwd_{0, 0, 1};
    float viewTan_ = 1;
    std::optional<Vec3> lastCenter_;
    float avoidSearchLeft_ = 0;
    bool warnedLanes_ = false, warnedWalks_ = false;
};

} // namespace fc
