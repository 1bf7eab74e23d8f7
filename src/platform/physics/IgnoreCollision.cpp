/*
 * Keeps at most one record per unordered pair of bodies in the world's ignore list; updateJoints
 * later sets the flags on the Bullet bodies.
 */
#include "platform/physics/IgnoreCollision.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace fc {

void ignoreCollision(Rigidbody& a, Rigidbody& b, bool ignore) {
    if (&a == &b) return;
    PhysicsWorld::Impl& impl = a.engine().service<PhysicsWorld>().impl();
    auto same = [&](const IgnoreRec& r) {
        return (r.a == &a && r.b == &b) || (r.a == &b && r.b == &a);
    };
    auto it = std::find_if(impl.ignores.begin(), impl.ignores.end(), same);
    if (ignore) {
        if (it == impl.ignores.end())
            impl.ignores.push_back(IgnoreRec{a.handleAs<Rigidbody>(), b.handleAs<Rigidbody>()});
        return;
    }
    if (it == impl.ignores.end()) return;
    // Undo the flags before the erase, which discards the record of which Bullet bodies carry
    // them.
    impl.unapplyIgnore(*it);
    impl.ignores.erase(it);
}

} // namespace fc
