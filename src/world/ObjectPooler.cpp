/*
 * Builds a ring of inactive copies for each pool tag, then serves requests by moving a head index
 * round it, neither adding nor removing entries. The instance is published in onCreate but the
 * rings are filled in onStart, so a request between the two finds no pool.
 */
#include "world/ObjectPooler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

fc::Handle<ObjectPooler> ObjectPooler::instance_;

void ObjectPooler::describe(fc::ClassBuilder<ObjectPooler>& c) {
    c.field("pools", &ObjectPooler::pools);
    c.property("poolDictionary", &ObjectPooler::queueNames, &ObjectPooler::setQueueNames);
    c.op("SpawnFromPool", &ObjectPooler::SpawnByTag);
}

void ObjectPooler::onCreate() {
    instance_ = handleAs<ObjectPooler>();
}

void ObjectPooler::onStart() {
    for (const Pool& pool : pools) {
        if (!pool.objectTemplate) {
            fc::logError("ObjectPooler on " + gameObject().name + ": pool \"" + pool.tag +
                         "\" has no objectTemplate; it stays empty");
            continue;
        }
        // Pools that share a tag append to the same ring: sizes 3 and 2 give one ring of 5.
        Queue& queue = poolDictionary[pool.tag];
        for (int32_t i = 0; i < pool.size; ++i)
            if (fc::GameObject* o = engine().instantiate(pool.objectTemplate, &transform())) {
                o->setActive(false);
                queue.objects.push_back(o->handle());
            }
    }
}

fc::GameObject* ObjectPooler::SpawnFromPool(std::string_view tag, const fc::Vec3& position,
                                            const fc::Quat& rotation) {
    const auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        fc::logInfo("Key Not Avalible");
        return nullptr;
    }
    Queue& queue = it->second;
    // Besides reporting, this keeps the modulo below from dividing by zero.
    if (queue.objects.empty()) {
        fc::logError("ObjectPooler: pool \"" + std::string(tag) + "\" is empty");
        return nullptr;
    }
    fc::GameObject* o = queue.objects[queue.head].get();
    // The head moves on before the null check, so a destroyed object fails one request per round
    // and does not block the ring. With 3 objects, head goes 0, 1, 2, 0.
    queue.head = (queue.head + 1) % queue.objects.size();
    if (!o) {
        fc::logError("ObjectPooler: an object of pool \"" + std::string(tag) + "\" was destroyed");
        return nullptr;
    }
    o->transform().setPositionAndRotation(position, rotation);
    return o;
}

void ObjectPooler::SpawnByTag(const std::string& tag) {
    if (fc::GameObject* o = SpawnFromPool(tag, transform().position(), fc::Quat{1, 0, 0, 0}))
        o->setActive(true);
}

nlohmann::json ObjectPooler::queueNames() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [tag, queue] : poolDictionary) {
        nlohmann::json names = nlohmann::json::array();
        // Lists names in the order they will be handed out: with 3 objects and head 1, entries 1,
        // 2, 0. A destroyed object keeps its place as null.
        for (size_t i = 0; i < queue.objects.size(); ++i) {
            const fc::GameObject* o = queue.objects[(queue.head + i) % queue.objects.size()].get();
            names.push_back(o ? nlohmann::json(o->name) : nlohmann::json(nullptr));
        }
        out[tag] = std::move(names);
    }
    return out;
}

void ObjectPooler::setQueueNames(nlohmann::json) {
    // The queues are made from `pools` at start; a value from a file or the runner is ignored.
}
