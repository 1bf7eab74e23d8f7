#pragma once
// Plays an animation controller on the object's bones. Each frame, in the animation phase
// (after frame hooks, sequences and delayed calls): the layers' state machines advance and
// take transitions, clip events call operations on this object's components, the pose is
// blended into the bone transforms, root motion moves the object when on, and the IK pass
// runs for layers that ask for it.
#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/HumanBone.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/core/Component.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace fc {

struct AnimationClip;
struct AnimationEvent;

// A humanoid bone and the descendant object (name or "a/b" path below the animator) that
// plays it. Bones without a mapping are looked up by their own name among the descendants.
struct HumanBoneMapping {
    std::string bone;
    std::string path;
    static void describe(RecordBuilder<HumanBoneMapping>& b);
};

class Animator : public Component {
    FC_COMPONENT(Animator, Component)
public:
    std::string controller; // name in the animation library (assets/anim/<name>.json)
    bool applyRootMotion = false;
    float speed = 1;
    std::vector<HumanBoneMapping> humanBones;

    // Uses `name` from the library now (restarting every layer at its default state).
    void setController(const std::string& name);
    bool hasController();

    // ---- parameters --------------------------------------------------------------------
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int32_t value);
    void setFloat(std::string_view name, float value);
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name);
    int32_t getInteger(std::string_view name);
    float getFloat(std::string_view name);
    bool hasParameter(std::string_view name);

    // ---- layers and states -------------------------------------------------------------
    int layerCount();
    int layerIndex(std::string_view layerName);
    float layerWeight(int layer);
    void setLayerWeight(int layer, float weight);
    // Jumps to `state` (in `layer`, or the first layer that has it) at `normalizedTime`,
    // without a blend. An unknown state logs an error and changes nothing.
    void play(const std::string& state, int layer = -1, float normalizedTime = 0);
    void Play(std::string state) { play(state); }
    void SetTrigger(std::string name) { setTrigger(name); }
    void ResetTrigger(std::string name) { resetTrigger(name); }
    // Blends to `state` over `seconds`.
    void crossFade(const std::string& state, float seconds, int layer = -1);
    AnimatorStateInfo currentState(int layer = 0);
    // The state being blended in; its name is empty when no transition runs.
    AnimatorStateInfo nextState(int layer = 0);
    bool isInTransition(int layer = 0);
    bool isInState(std::string_view state, int layer = 0);

    // ---- root motion ---------------------------------------------------------------------
    // The movement the clips asked for in the last update (object-local), applied or not.
    const Vec3& deltaPosition() const { return deltaPosition_; }
    const Quat& deltaRotation() const { return deltaRotation_; }

    // ---- bones and IK (goals are set from onIkPass and apply to that pass) ---------------
    Transform* boneTransform(HumanBone bone);
    void setIkPosition(IkGoal goal, const Vec3& worldPosition);
    void setIkRotation(IkGoal goal, const Quat& worldRotation);
    void setIkPositionWeight(IkGoal goal, float weight);
    void setIkRotationWeight(IkGoal goal, float weight);
    Vec3 ikPosition(IkGoal goal);
    void setLookAtPosition(const Vec3& worldPosition);
    void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1);

    // Runs one animation update of `deltaTime` seconds (the animation phase calls it).
    void update(float deltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    struct Playing {
        int state = -1;
        double time = 0;   // normalised
        bool fresh = true; // events at the start time still due
    };
    struct LayerRuntime {
        float weight = 1;
        Playing current;
        Playing next;
        float blendElapsed = 0;
        float blendDuration = 0;
        uint32_t generation = 0; // bumped by play() so a running update notices
        std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours; // per state
        std::vector<std::shared_ptr<const AnimationClip>> clips;              // per state
        // Per state, per track of its clip: the bone's index in boneNames_ (-1: no bone),
        // resolved when the bones are bound so sampling looks up no names.
        std::vector<std::vector<int>> trackBones;
    };
    struct BonePose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        bool hasPosition = false;
        bool hasRotation = false;
    };
    struct RootSegment {
        const AnimationClip* clip;
        double from, to;
        float weight;
    };
    struct IkGoalState {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };

    bool ensureBound();
    void bindBones();
    Transform* findDescendant(const std::string& name);
    AnimatorStateInfo info(int layer, const Playing& p);
    float stateLength(int layer, int state) const;
    void enterState(int layer, Playing p);
    void exitState(int layer, const Playing& p);
    void finishBlend(int layer);
    // Advances one state; returns its events due in this step.
    void advance(int layer, Playing& p, float dt, std::vector<const AnimationEvent*>* events);
    bool exitTimeReached(int layer, const Playing& p, double previous, float exitTime) const;
    bool tryTransitions(int layer, double previous);
    void startTransition(int layer, int to, float duration, float offset);
    void dispatch(const std::vector<const AnimationEvent*>& events);
    bool stillRunning();
    void updateLayer(int layer, float dt);
    void samplePose(int layer, const Playing& p, std::vector<BonePose>& out);
    void applyPose();
    void rootMotion();
    void behavioursUpdate(int layer, const Playing& p);
    void ikPass();

    std::shared_ptr<const AnimatorController> data_;
    bool rebind_ = false;
    bool bonesPending_ = false; // bound while inactive: bones wait for the first update
    int busy_ = 0;              // inside update or behaviour calls: no rebinding until they return
    std::string boundName_;
    AnimatorParameters params_;
    std::vector<LayerRuntime> layers_;
    std::vector<std::string> boneNames_;          // bones the controller's clips drive
    std::vector<Handle<GameObject>> boneObjects_; // by index in boneNames_
    std::unordered_map<std::string, size_t> boneIndex_;
    std::vector<BonePose> rest_;                     // their poses when bound
    std::vector<BonePose> pose_, sampleA_, sampleB_; // applyPose's buffers, kept between frames
    std::vector<bool> animatedPosition_, animatedRotation_;
    std::vector<RootSegment> rootSegments_;
    std::vector<std::vector<bool>> masks_; // per layer, per bone
    std::array<Handle<GameObject>, static_cast<size_t>(HumanBone::Count)> human_{};
    std::array<bool, static_cast<size_t>(HumanBone::Count)> humanLooked_{};
    std::array<IkGoalState, static_cast<size_t>(IkGoal::Count)> ik_{};
    Vec3 lookAtPosition_{0};
    float lookAtWeight_ = 0, lookAtBody_ = 0, lookAtHead_ = 1;
    Vec3 deltaPosition_{0};
    Quat deltaRotation_{1, 0, 0, 0};
    std::set<std::string, std::less<>> missingReceivers_;
};

} // namespace fc
