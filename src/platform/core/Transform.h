#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
// World values are computed from the parent chain and cached until something changes.
#include "platform/math/Math.h"

#include <string_view>
#include <vector>

namespace fc {

class GameObject;

// Told when a transform or one of its ancestors moves, or its object's layer changes, so a
// backend keeps no per-step watch over what stands still. Each is linked to one transform.
class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void transformChanged() = 0;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values (relative to the parent).
    const Vec3& localPosition() const { return localPos_; }
    const Quat& localRotation() const { return localRot_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return toEuler(localRot_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    // Rotates by Euler degrees about the object's own axes, or the world's.
    void rotate(const Vec3& degrees, bool worldSpace = false);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Turns forward toward `target`; up stays as close to `up` as possible.
    void lookAt(const Vec3& target, const Vec3& up = kUp);

    // Hierarchy. setParent keeps the world pose by default; with keepWorldPose false the
    // local values are kept, so the world pose follows the new parent. Refuses cycles.
    Transform* parent() const { return parent_; }
    bool setParent(Transform* newParent, bool keepWorldPose = true);
    Transform* root();
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const;
    // Direct child by name, or a path "a/b/c" of names.
    Transform* find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    size_t siblingIndex() const;
    bool isChildOf(const Transform& ancestor) const;

    // Set by any change of this transform or an ancestor; backends clear it after syncing.
    bool hasChanged() const { return changed_; }
    void clearChanged();
    // A backend whose watcher on this transform listens again (a queue drained, a collider
    // turned static) calls this, so the next move tells it even when already marked.
    void unmark();

    // Watchers must unlink before they or the transform go away.
    void addWatcher(TransformWatcher& w);
    void removeWatcher(TransformWatcher& w);
    void notifyWatchers() const;

private:
    void markDirty();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{0};
    Quat localRot_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable bool worldDirty_ = true;
    bool changed_ = false;
    // Set by a full mark: every transform below is changed and its watchers told. Cleared
    // up the parent chain by clearChanged, addWatcher and unmark.
    bool marked_ = false;
    TransformWatcher* watchers_ = nullptr;
};

} // namespace fc
