#include "content/characters/CapeCloth.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

// Paths from "Hips" to the bones the cape needs, in the order of CapeCloth::Bone.
constexpr const char* kBonePaths[] = {
    "",
    "Spine/Chest/UpperChest/Neck",
    "Spine/Chest/UpperChest/Neck/Head",
    "LeftUpperLeg",
    "LeftUpperLeg/LeftLowerLeg",
    "LeftUpperLeg/LeftLowerLeg/LeftFoot",
    "RightUpperLeg",
    "RightUpperLeg/RightLowerLeg",
    "RightUpperLeg/RightLowerLeg/RightFoot",
};

// Limb radii as shares of the torso's: thighs, shins, the pelvis across the hips.
constexpr float kThigh = 0.7f, kShin = 0.58f, kPelvis = 0.85f;
// Across the back, the axes of the capsules that make the torso: a little wider than it is,
// so the cloth drapes over the shoulder blades instead of wrapping into the sides.
constexpr float kTorsoColumns[] = {-0.15f, -0.05f, 0.05f, 0.15f};
// The skull's centre above the head bone, and how far below the line of sight to it the
// cloth stays (about the skull's half height).
constexpr float kSkullAbove = 0.12f, kViewClearance = 0.15f;

} // namespace

void CapeCloth::describe(ClassBuilder<CapeCloth>& c) {
    c.field("width", &CapeCloth::width);
    c.field("length", &CapeCloth::length);
    c.field("bodyRadius", &CapeCloth::bodyRadius);
    c.field("wind", &CapeCloth::wind);
    c.field("gust", &CapeCloth::gust);
    c.field("keepOutOfView", &CapeCloth::keepOutOfView);
}

void CapeCloth::onEnable() {
    // Shown again (a new skin, out of a vehicle): it hangs afresh from where the body is.
    strip_ = ClothStrip(ClothSettings{.length = length});
}

bool CapeCloth::findBones() {
    if (bones_[Hips]) return true;
    Transform* hips = transform().parent();
    while (hips && hips->gameObject().name != "Hips")
        hips = hips->parent();
    if (!hips) return false;
    std::array<Transform*, BoneCount> found{};
    for (int b = 0; b < BoneCount; ++b) {
        found[static_cast<size_t>(b)] = b == Hips ? hips : hips->find(kBonePaths[b]);
        if (!found[static_cast<size_t>(b)]) return false;
    }
    bones_ = found;
    return true;
}

bool CapeCloth::headCentre(Vec3& out) const {
    if (!bones_[Head]) return false;
    out = Vec3(bones_[Head]->localToWorld() * Vec4(0, kSkullAbove, 0, 1));
    return true;
}

void CapeCloth::gatherColliders(float scale) {
    auto at = [this](Bone b) { return bones_[static_cast<size_t>(b)]->position(); };
    const float r = bodyRadius * scale;
    colliders_.clear();
    // The torso is wider than deep: capsules side by side make its flat back.
    for (float side : kTorsoColumns) {
        auto beside = [&](Bone b) {
            const Transform& t = *bones_[static_cast<size_t>(b)];
            return t.position() + glm::normalize(t.right()) * (side * scale);
        };
        colliders_.push_back({beside(Hips), beside(Neck), r});
    }
    colliders_.push_back({at(LeftUpper), at(RightUpper), r * kPelvis});
    colliders_.push_back({at(LeftUpper), at(LeftLower), r * kThigh});
    colliders_.push_back({at(LeftLower), at(LeftFoot), r * kShin});
    colliders_.push_back({at(RightUpper), at(RightLower), r * kThigh});
    colliders_.push_back({at(RightLower), at(RightFoot), r * kShin});
}

void CapeCloth::gatherFences(float scale) {
    fences_.clear();
    Vec3 head;
    const Camera* cam = keepOutOfView ? Camera::main(engine()) : nullptr;
    if (!cam || !headCentre(head)) return;
    const Vec3 eye = cam->transform().position();
    const float dist = glm::distance(eye, head);
    if (dist < 0.5f * scale) return; // a camera inside the hero sees nothing to keep clear
    const Vec3 toEye = (eye - head) / dist;
    // Up on the screen, through the head: on the camera's side of the head the cloth stays
    // below this line of sight, by a head's height where the shoulders leave room for it.
    const Vec3 up = cam->transform().up() - toEye * glm::dot(cam->transform().up(), toEye);
    if (glm::length(up) < 1e-4f) return;
    const Vec3 n = glm::normalize(up);
    float room = kViewClearance * scale;
    for (const Vec3& a : anchors_)
        room = std::min(room, -glm::dot(a - head, n) - 0.02f * scale);
    fences_.push_back({head - n * std::max(room, 0.0f), n, toEye});
}

void CapeCloth::onLateFrame() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0 || !findBones()) return;
    const Mat4& pivot = transform().localToWorld();
    const float scale = glm::length(Vec3(pivot[0]));
    const int columns = strip_.settings().columns;
    anchors_.resize(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const float x = width * (static_cast<float>(c) / static_cast<float>(columns - 1) - 0.5f);
        anchors_[static_cast<size_t>(c)] = Vec3(pivot * Vec4(x, 0, 0, 1));
    }
    if (std::abs(strip_.settings().length - length * scale) > 1e-4f)
        strip_ = ClothStrip(ClothSettings{.length = length * scale});
    gatherColliders(scale);
    gatherFences(scale);
    clock_ = std::fmod(clock_ + std::min(dt, 1.0f), 600.0f);
    const Vec3 air = wind * (1 + gust * std::sin(clock_ * 0.7f));
    strip_.step(dt, anchors_, colliders_, air, fences_);
    drawMesh();
}

void CapeCloth::drawMesh() {
    auto* r = gameObject().getComponent<DynamicMeshRenderer>();
    if (!r || !strip_.started()) return;
    buildSheet(r->mesh(), strip_.points(), strip_.settings().columns, strip_.settings().rows);
    r->changed();
}

} // namespace fc
