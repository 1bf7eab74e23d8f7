#pragma once
// The gameplay scene's pools of ready objects (pick-ups, shells, impacts): before its first
// frame it makes `size` inactive copies of each pool's template under itself; SpawnFromPool
// hands them out in turn. A pool is a ring: an object still in use is handed out again
// once the whole pool has been cycled. The caller activates what it gets.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class ObjectPooler : public fc::Component {
    FC_COMPONENT(ObjectPooler, fc::Component)
public:
    struct Pool {
        std::string tag;
        fc::TemplateRef objectTemplate;
        int32_t size = 0; // copies made; 0 or less makes none

        static void describe(fc::RecordBuilder<Pool>& r) {
            r.field("tag", &Pool::tag);
            r.field("objectTemplate", &Pool::objectTemplate);
            r.field("size", &Pool::size);
        }
    };
    // A first-in first-out queue kept as a ring: `objects[head]` is the next one out.
    struct Queue {
        std::vector<fc::Handle<fc::GameObject>> objects;
        size_t head = 0;
    };

    std::vector<Pool> pools;
    std::map<std::string, Queue, std::less<>> poolDictionary;

    // The registered instance of the loaded gameplay scene; null when none.
    static ObjectPooler* Instance() { return instance_.get(); }

    // The next object of the pool `tag`, placed and turned; null (logging "Key Not Avalible")
    // when there is no such pool, null with an error when the pool is empty or its object is gone.
    fc::GameObject* SpawnFromPool(std::string_view tag, const fc::Vec3& position,
                                  const fc::Quat& rotation);

    void onCreate() override;
    void onStart() override;

private:
    // The runner's form: the next object of the pool, at the pooler, activated.
    void SpawnByTag(const std::string& tag);
    // The queues as object names, for watches; they are built at start, never read from a file.
    nlohmann::json queueNames() const;
    void setQueueNames(nlohmann::json);

    static fc::Handle<ObjectPooler> instance_;
};
