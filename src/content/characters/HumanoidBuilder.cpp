/*
 * Builds a humanoid from a tree of bone objects with simple meshes hung on them, each mesh tagged
 * with the role that decides its colour. A new body gets its bones first, then torso, head and
 * limbs, and is painted last. A rebuild finds the existing bones by name, swaps only the meshes
 * and paints again. The list of part handles in BuiltBody links these steps: building fills it,
 * rebuilding destroys what it names, and painting walks it. Sizes are those of one reference
 * skeleton, and a single scale on the body object brings it to the wanted height.
 */
#include "content/characters/HumanoidBuilder.h"

#include "content/characters/CapeCloth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DynamicMeshRenderer.h"
#include "platform/render/MeshRenderer.h"

#include <array>

namespace fc {

namespace {

using B = HumanBone;

// `offset` is local to the parent bone. Hips names itself as parent, which marks the root; code
// that walks the table must treat it apart.
struct BoneDef {
    HumanBone bone;
    HumanBone parent;
    Vec3 offset;
};

// In parent-first order. Arms hang straight down and legs stand straight in the rest
// pose, so a clip's rotation of zero is the neutral standing pose.
constexpr std::array<BoneDef, static_cast<size_t>(B::Count)> kSkeleton = {{
    {B::Hips, B::Hips, {0, kHipsRestHeight, 0}},
    {B::Spine, B::Hips, {0, 0.10f, 0}},
    {B::Chest, B::Spine, {0, 0.14f, 0}},
    {B::UpperChest, B::Chest, {0, 0.14f, 0}},
    {B::Neck, B::UpperChest, {0, 0.16f, 0}},
    {B::Head, B::Neck, {0, 0.09f, 0}},
    {B::LeftShoulder, B::UpperChest, {-0.07f, 0.12f, 0}},
    {B::LeftUpperArm, B::LeftShoulder, {-0.13f, 0, 0}},
    {B::LeftLowerArm, B::LeftUpperArm, {0, -0.28f, 0}},
    {B::LeftHand, B::LeftLowerArm, {0, -0.26f, 0}},
    {B::RightShoulder, B::UpperChest, {0.07f, 0.12f, 0}},
    {B::RightUpperArm, B::RightShoulder, {0.13f, 0, 0}},
    {B::RightLowerArm, B::RightUpperArm, {0, -0.28f, 0}},
    {B::RightHand, B::RightLowerArm, {0, -0.26f, 0}},
    {B::LeftUpperLeg, B::Hips, {-0.1f, -0.06f, 0}},
    {B::LeftLowerLeg, B::LeftUpperLeg, {0, -0.43f, 0}},
    {B::LeftFoot, B::LeftLowerLeg, {0, -0.41f, 0}},
    {B::RightUpperLeg, B::Hips, {0.1f, -0.06f, 0}},
    {B::RightLowerLeg, B::RightUpperLeg, {0, -0.43f, 0}},
    {B::RightFoot, B::RightLowerLeg, {0, -0.41f, 0}},
}};

// Head bone height and the crown above it, in the reference skeleton.
constexpr float kHeadBoneHeight = 1.58f;
// Multiplied by the look's head scale in bodyScale(), since a larger head raises the crown but not
// the head bone.
constexpr float kCrownAboveHead = 0.275f; // top of the hair

// Indexes the table by enum value, so the rows must follow the order of HumanBone as well as put
// parents first. `b` must be below Count; the public functions check that before calling.
const BoneDef& def(HumanBone b) {
    return kSkeleton[static_cast<size_t>(b)];
}

// Works for one build or rebuild. Call skeleton() or adopt() first, because the part methods use
// the bones they fill in, then the part methods, then take(). It keeps references to the engine
// and the look, so both must outlive it.
class Maker {
public:
    Maker(Engine& engine, const CharacterLook& look) : engine_(engine), look_(look) {}

    GameObject* bone(HumanBone b) { return bones_[static_cast<size_t>(b)]; }

    void skeleton(GameObject& body) {
        // Each bone reads its parent from bones_, which works only because the parent's row came
        // earlier.
        for (const BoneDef& d : kSkeleton) {
            Transform* parent =
                d.bone == B::Hips ? &body.transform() : &bone(d.parent)->transform();
            GameObject* o = engine_.createObject(std::string(humanBoneName(d.bone)), parent);
            o->transform().setLocalPosition(d.offset);
            bones_[static_cast<size_t>(d.bone)] = o;
        }
        // Every body has the cape's pivot (the clips swing it); heroes hang the cloth on it.
        cape_ = engine_.createObject("Cape", &bone(B::UpperChest)->transform());
        cape_->transform().setLocalPosition({0, 0.14f, -0.12f});
        cape_->transform().setLocalEulerAngles({8, 0, 0});
    }

    // Takes the bones of a body built before; false when one is missing.
    bool adopt(GameObject& body) {
        // Looks only at direct children, by bone name, so renaming or reparenting a bone makes
        // this fail. A failure partway leaves bones_ partly filled, and the Maker must then not
        // build parts.
        for (const BoneDef& d : kSkeleton) {
            GameObject* parent = d.bone == B::Hips ? &body : bone(d.parent);
            GameObject* o = parent ? parent->child(humanBoneName(d.bone)) : nullptr;
            if (!o) return false;
            bones_[static_cast<size_t>(d.bone)] = o;
        }
        cape_ = bone(B::UpperChest)->child("Cape");
        return cape_ != nullptr;
    }

    // A primitive hung on `parent` at a local pose.
    GameObject* part(GameObject* parent, const char* name, const char* mesh, Vec3 pos, Vec3 scale,
                     PartRole role, Vec3 euler = Vec3(0)) {
        GameObject* o = engine_.createObject(name, &parent->transform());
        o->transform().setLocalPosition(pos);
        o->transform().setLocalRotation(fromEuler(euler));
        o->transform().setLocalScale(scale);
        o->addComponent<MeshRenderer>()->mesh = mesh;
        // Keeps a handle, not a pointer, so later users can look the object up and skip it when it
        // is gone.
        parts_.push_back({o->handle(), role});
        return o;
    }

    // Left and right copies of a limb part; `pos` is given for the left side.
    void pair(HumanBone left, HumanBone right, const char* name, const char* mesh, Vec3 pos,
              Vec3 scale, PartRole role) {
        // Only x is mirrored, so the Deltoid at -0.11 on the left goes to 0.11 on the right. Both
        // copies share a name and are told apart by the bone they hang on.
        part(bone(left), name, mesh, pos, scale, role);
        part(bone(right), name, mesh, Vec3(-pos.x, pos.y, pos.z), scale, role);
    }

    void torso() {
        const float g = look_.girth;
        // Girth widens x and z but leaves y alone, so a stout body keeps its height and its
        // joints.
        const Vec3 w(g, 1, g);
        part(bone(B::Hips), "Pelvis", "box", {0, -0.01f, 0}, Vec3(0.33f, 0.2f, 0.2f) * w,
             PartRole::Bottom);
        part(bone(B::Spine), "Belly", "box", {0, 0.07f, 0}, Vec3(0.3f, 0.17f, 0.18f) * w,
             PartRole::Top);
        part(bone(B::Chest), "Ribs", "box", {0, 0.07f, 0.005f}, Vec3(0.34f, 0.17f, 0.2f) * w,
             PartRole::Top);
        part(bone(B::UpperChest), "Torso", "box", {0, 0.075f, 0}, Vec3(0.41f, 0.17f, 0.22f) * w,
             PartRole::Top);
        part(bone(B::Neck), "NeckSkin", "cylinder", {0, 0.04f, 0}, {0.1f, 0.06f, 0.1f},
             PartRole::Skin);
        if (look_.skirt)
            part(bone(B::Hips), "Skirt", "cone", {0, -0.14f, 0}, Vec3(0.44f, 0.34f, 0.32f) * w,
                 PartRole::Bottom);
        // Half the Torso box's 0.22 depth, widened by girth, plus 3 mm, so that chest details sit
        // at the surface and aren't buried. A girth of 1.2 gives 0.135.
        const float front = 0.11f * g + 0.003f;
        if (look_.emblem) {
            part(bone(B::UpperChest), "Emblem", "box", {0, 0.05f, front}, {0.13f, 0.13f, 0.02f},
                 PartRole::Accent, {0, 0, 45});
            part(bone(B::Hips), "Belt", "box", {0, 0.075f, 0}, Vec3(0.345f, 0.045f, 0.21f) * w,
                 PartRole::Accent);
        }
        if (look_.kind == CharacterKind::Gangster)
            part(bone(B::UpperChest), "Tie", "box", {0, 0.0f, front}, {0.045f, 0.17f, 0.012f},
                 PartRole::Accent);
        if (look_.kind == CharacterKind::Police) {
            part(bone(B::UpperChest), "Badge", "box", {-0.09f, 0.07f, front},
                 {0.05f, 0.06f, 0.012f}, PartRole::Accent);
            part(bone(B::Hips), "Belt", "box", {0, 0.075f, 0}, Vec3(0.345f, 0.045f, 0.21f) * w,
                 PartRole::Shoes);
        }
        // Heroes always carry the cloth, so a reskin can show or hide it.
        if (look_.kind == CharacterKind::Hero) {
            GameObject* o = engine_.createObject("CapeCloth", &cape_->transform());
            // Moves the cloth and not the pivot, which is made once and kept by rebuilds. The
            // pivot lies 0.12 behind the chest bone, so a girth of 1.25 shifts the cloth 0.03
            // further back, while a slim body brings it closer.
            o->transform().setLocalPosition({0, 0, 0.12f - 0.12f * g});
            o->addComponent<DynamicMeshRenderer>();
            o->addComponent<CapeCloth>()->bodyRadius = 0.11f * g + 0.02f;
            parts_.push_back({o->handle(), PartRole::Cape});
        }
    }

    void head() {
        GameObject* h = bone(B::Head);
        // Position and size are scaled together about the head bone, so the face and headwear keep
        // their fit at any head scale.
        const float s = look_.headScale;
        auto p = [&](const char* name, const char* mesh, Vec3 pos, Vec3 scale, PartRole role,
                     Vec3 euler = Vec3(0)) {
            part(h, name, mesh, pos * s, scale * s, role, euler);
        };
        p("Skull", "sphere", {0, 0.12f, 0.01f}, {0.21f, 0.25f, 0.23f}, PartRole::Skin);
        p("Nose", "box", {0, 0.105f, 0.12f}, {0.03f, 0.05f, 0.03f}, PartRole::Skin);
        p("EyeL", "sphere", {-0.045f, 0.14f, 0.112f}, Vec3(0.035f), PartRole::Eyes);
        p("EyeR", "sphere", {0.045f, 0.14f, 0.112f}, Vec3(0.035f), PartRole::Eyes);
        switch (look_.headwear) {
        case Headwear::None:
            break;
        case Headwear::Hair:
            // Slightly larger than the skull and set back, so it covers the crown and nape but
            // leaves the face free.
            p("Hair", "sphere", {0, 0.18f, -0.03f}, {0.225f, 0.19f, 0.245f}, PartRole::Hair);
            break;
        case Headwear::LongHair:
            p("Hair", "sphere", {0, 0.18f, -0.03f}, {0.225f, 0.19f, 0.245f}, PartRole::Hair);
            p("HairBack", "box", {0, 0.06f, -0.08f}, {0.2f, 0.28f, 0.09f}, PartRole::Hair);
            break;
        case Headwear::PoliceCap:
            p("Hair", "sphere", {0, 0.17f, -0.03f}, {0.22f, 0.18f, 0.24f}, PartRole::Hair);
            // Headwear borrows the roles of clothes: the cap takes the colour of the trousers and
            // the visor that of the shoes, so a uniform matches without colours of its own.
            p("Cap", "cylinder", {0, 0.235f, 0}, {0.235f, 0.04f, 0.25f}, PartRole::Bottom);
            p("Visor", "box", {0, 0.205f, 0.11f}, {0.19f, 0.015f, 0.08f}, PartRole::Shoes);
            p("CapBadge", "box", {0, 0.24f, 0.125f}, {0.04f, 0.04f, 0.01f}, PartRole::Accent);
            break;
        case Headwear::Fedora:
            p("Brim", "cylinder", {0, 0.215f, 0}, {0.34f, 0.008f, 0.34f}, PartRole::Top);
            p("Crown", "cylinder", {0, 0.265f, 0}, {0.2f, 0.055f, 0.21f}, PartRole::Top);
            p("Band", "cylinder", {0, 0.235f, 0}, {0.205f, 0.012f, 0.215f}, PartRole::Accent);
            break;
        case Headwear::Beanie:
            p("Beanie", "sphere", {0, 0.185f, -0.005f}, {0.23f, 0.18f, 0.25f}, PartRole::Accent);
            break;
        case Headwear::Helmet:
            p("Helmet", "sphere", {0, 0.155f, -0.005f}, {0.25f, 0.24f, 0.27f}, PartRole::Top);
            break;
        }
        // Mask, goggles and sunglasses are separate flags outside the switch, so they can go with
        // any headwear and with each other.
        if (look_.mask)
            p("Mask", "box", {0, 0.145f, 0.1f}, {0.226f, 0.06f, 0.05f}, PartRole::Accent);
        if (look_.goggles)
            p("Goggles", "box", {0, 0.14f, 0.11f}, {0.2f, 0.055f, 0.04f}, PartRole::Lens);
        if (look_.sunglasses)
            p("Sunglasses", "box", {0, 0.143f, 0.118f}, {0.18f, 0.04f, 0.02f}, PartRole::Lens);
    }

    void limbs() {
        const float g = look_.girth;
        const Vec3 w(g, 1, g);
        // Bare limbs are the same meshes painted as skin. Short sleeves bare only the forearms and
        // a skirt only the shins; upper arms and thighs keep their clothing role.
        const PartRole lowerArm = look_.shortSleeves ? PartRole::Skin : PartRole::Sleeves;
        const PartRole lowerLeg = look_.skirt ? PartRole::Skin : PartRole::Bottom;
        pair(B::LeftShoulder, B::RightShoulder, "Deltoid", "sphere", {-0.11f, -0.01f, 0},
             Vec3(0.13f) * w, PartRole::Sleeves);
        pair(B::LeftUpperArm, B::RightUpperArm, "Arm", "capsule", {0, -0.14f, 0},
             Vec3(0.1f, 0.15f, 0.1f) * w, PartRole::Sleeves);
        pair(B::LeftLowerArm, B::RightLowerArm, "Forearm", "capsule", {0, -0.13f, 0},
             Vec3(0.085f, 0.14f, 0.085f) * w, lowerArm);
        pair(B::LeftHand, B::RightHand, "Palm", "sphere", {0, -0.065f, 0}, {0.08f, 0.12f, 0.055f},
             PartRole::Hands);
        pair(B::LeftUpperLeg, B::RightUpperLeg, "Thigh", "capsule", {0, -0.22f, 0},
             Vec3(0.15f, 0.24f, 0.15f) * w, PartRole::Bottom);
        pair(B::LeftLowerLeg, B::RightLowerLeg, "Shin", "capsule", {0, -0.2f, 0},
             Vec3(0.12f, 0.22f, 0.12f) * w, lowerLeg);
        pair(B::LeftFoot, B::RightFoot, "Shoe", "box", {0, -0.01f, 0.05f}, {0.11f, 0.08f, 0.25f},
             PartRole::Shoes);
        // A wider cylinder around the lower shin, 0.135 against 0.12, so the boot encloses the
        // leg.
        if (look_.kind == CharacterKind::Hero || look_.kind == CharacterKind::Rider)
            pair(B::LeftLowerLeg, B::RightLowerLeg, "Boot", "cylinder", {0, -0.3f, 0},
                 Vec3(0.135f, 0.11f, 0.135f) * w, PartRole::Shoes);
    }

    // Moves the list out, so call it once, after the last part has been made.
    std::vector<BodyPart> take() { return std::move(parts_); }

private:
    Engine& engine_;
    const CharacterLook& look_;
    std::array<GameObject*, static_cast<size_t>(B::Count)> bones_{};
    GameObject* cape_ = nullptr;
    std::vector<BodyPart> parts_;
};

// Eyes and lenses have fixed colours that no look changes. The cape is forced opaque here; whether
// it shows is settled in paintBody().
Color roleColor(PartRole role, const CharacterLook& l) {
    switch (role) {
    case PartRole::Skin:
        return l.skin;
    case PartRole::Hair:
        return l.hair;
    case PartRole::Top:
        return l.top;
    case PartRole::Sleeves:
        return l.sleeves;
    case PartRole::Bottom:
        return l.bottom;
    case PartRole::Shoes:
        return l.shoes;
    case PartRole::Hands:
        return l.hands;
    case PartRole::Accent:
        return l.accent;
    case PartRole::Cape:
        return {l.cape.r, l.cape.g, l.cape.b, 1};
    case PartRole::Eyes:
        return {0.06f, 0.06f, 0.08f, 1};
    case PartRole::Lens:
        return {0.08f, 0.1f, 0.14f, 1};
    }
    // Reached only by a role value that has no case above; it shows as plain white.
    return {1, 1, 1, 1};
}

} // namespace

Vec3 restBoneOffset(HumanBone bone) {
    return bone < B::Count ? def(bone).offset : Vec3(0);
}

// The parent of Hips is Hips, so a loop climbing the skeleton must stop there or it never ends.
// Count and above also give Hips.
HumanBone boneParent(HumanBone bone) {
    return bone < B::Count ? def(bone).parent : B::Hips;
}

// Divides the wanted height by the reference crown height. With a head scale of 1 the crown is at
// 1.855, so a height of 1.8 gives about 0.97. A larger head lowers the scale, so the total height
// stays as asked. Zero or negative height means no scaling.
float bodyScale(const CharacterLook& look) {
    const float crown = kHeadBoneHeight + kCrownAboveHead * look.headScale;
    return look.height > 0 ? look.height / crown : 1.0f;
}

// The returned parts list is needed for later repainting or rebuilding, so the caller should keep
// it with the body.
BuiltBody buildHumanoidBody(GameObject& root, const CharacterLook& look) {
    Engine& engine = root.engine();
    GameObject* body = engine.createObject("Body", &root.transform());
    body->transform().setLocalScale(Vec3(bodyScale(look)));
    Maker m(engine, look);
    m.skeleton(*body);
    m.torso();
    m.head();
    m.limbs();
    BuiltBody out{body, m.take()};
    paintBody(out.parts, look);
    return out;
}

// Returns false with the body untouched when there is no body or a bone is missing. On success the
// bones remain the same objects, and only the parts and the body's scale change.
bool rebuildBodyParts(BuiltBody& built, const CharacterLook& look) {
    if (!built.body) return false;
    Engine& engine = built.body->engine();
    Maker m(engine, look);
    // Must come before the old parts are destroyed: it is the last step that can fail, and a
    // failure after that would leave bare bones.
    if (!m.adopt(*built.body)) return false;
    for (const BodyPart& p : built.parts)
        if (GameObject* o = p.object.get()) engine.destroy(o);
    built.body->transform().setLocalScale(Vec3(bodyScale(look)));
    m.torso();
    m.head();
    m.limbs();
    // Replaces the handles of the destroyed parts, so the next paint or rebuild works on the new
    // ones.
    built.parts = m.take();
    paintBody(built.parts, look);
    return true;
}

// Can also be called alone to recolour a body without rebuilding it, but it changes no shapes: new
// headwear or girth needs rebuildBodyParts().
void paintBody(const std::vector<BodyPart>& parts, const CharacterLook& look) {
    for (const BodyPart& p : parts) {
        GameObject* o = p.object.get();
        if (!o) continue;
        // Ordinary parts get a whole new material, which drops any other setting they had. The
        // cloth has a DynamicMeshRenderer instead, and only its colour is changed.
        if (auto* r = o->getComponent<MeshRenderer>()) {
            Material m;
            m.color = roleColor(p.role, look);
            r->setAllMaterials(m);
        } else if (auto* d = o->getComponent<DynamicMeshRenderer>()) {
            d->material.color = roleColor(p.role, look);
        }
        // The cape is built for each hero and merely switched on or off here, so a repaint alone
        // can add or remove it.
        if (p.role == PartRole::Cape) o->setActive(look.hasCape());
    }
}

} // namespace fc
