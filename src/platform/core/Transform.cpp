/*
 * Keeps each object's local pose and derives world values through the parent chain. Local setters
 * store a value and call markDirty, which flags the subtree and tells watchers; localToWorld
 * rebuilds a stale matrix only when someone reads it. World setters convert into the parent's
 * space and then use the local ones. worldDirty_ tracks the cached matrix and marked_ whether a
 * change was already announced, so the two are cleared separately.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace fc {

void Transform::unmark() {
    // A marked transform has only marked transforms below it, so the climb stops at the
    // first one already unmarked.
    for (Transform* t = this; t && t->marked_; t = t->parent_)
        t->marked_ = false;
}

void Transform::clearChanged() {
    changed_ = false;
    // Without this, a move made while the matrix is still dirty would skip the walk and leave
    // changed_ false.
    unmark();
}

// A dirty transform's descendants are dirty too (reading a child's pose cleans its
// ancestors first), so a marked dirty transform needs no new walk: the animator's bones and
// a body's position and rotation writes cost one visit each.
void Transform::markDirty() {
    // Both flags are needed: a clean matrix may have clean descendants to invalidate, and an
    // unmarked transform has someone waiting to be told.
    if (marked_ && worldDirty_) return;
    changed_ = true;
    worldDirty_ = true;
    // Set before the watchers run, so an unmark made inside transformChanged is not overwritten.
    marked_ = true;
    notifyWatchers();
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::addWatcher(TransformWatcher& w) {
    unmark();
    w.nextWatcher_ = watchers_;
    watchers_ = &w;
}

void Transform::removeWatcher(TransformWatcher& w) {
    for (TransformWatcher** p = &watchers_; *p; p = &(*p)->nextWatcher_)
        if (*p == &w) {
            *p = w.nextWatcher_;
            w.nextWatcher_ = nullptr;
            return;
        }
}

void Transform::notifyWatchers() const {
    // The next link is read after the call, so transformChanged must not unlink its own watcher.
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
        w->transformChanged();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPos_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    localRot_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        // Applies scale, then rotation, then translation: with scale 2, no rotation and position
        // (5,0,0), local point (1,0,0) lands at (7,0,0).
        Mat4 local = glm::translate(Mat4(1), localPos_) * glm::mat4_cast(localRot_) *
                     glm::scale(Mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRot_) : localRot_;
}

// Multiplies per axis and ignores rotation, so it is only approximate for a rotated child under a
// non-uniformly scaled parent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1));
}

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1));
}

void Transform::rotate(const Vec3& degrees, bool worldSpace) {
    const Quat r = fromEuler(degrees);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRot_ * r);
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat r = angleAxis(degrees, axis);
    // Swings the offset from the pivot: position (3,0,0) turned 180 degrees about the up axis
    // through (1,0,0) ends at (-1,0,0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, up));
}

bool Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return true;
    // Starting at newParent itself also refuses making a transform its own parent.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return false;
    // Read before relinking, while the old chain still applies. position() also cleans this
    // matrix, so the markDirty below always walks the subtree.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        if (parent_) {
            localPos_ = Vec3(parent_->worldToLocal() * Vec4(worldPos, 1));
            localRot_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const Vec3 ps = parent_->lossyScale();
            // World scale 3 under parent scale 2 gives local 1.5; a zero parent axis keeps the
            // world value to avoid dividing by zero.
            localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        } else {
            localPos_ = worldPos;
            localRot_ = worldRot;
            localScale_ = worldScale;
        }
    }
    markDirty();
    owner_.onParentChanged();
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    // "a/b" looks up "a", then "b" beneath it; the first child with a matching name wins, without
    // backtracking.
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->owner_.name == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null, as does a missing name.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

size_t Transform::siblingIndex() const {
    // A root has no sibling list and reports 0.
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

} // namespace fc
