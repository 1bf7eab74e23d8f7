#pragma once
// The mixer: a tree of groups (Master at the root) whose volumes multiply down the tree,
// and snapshots, named sets of group volumes reached by timed transitions. Volumes are
// kept in decibels; kSilentDb and below is silence.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fc {

class AudioMixer {
public:
    static constexpr const char* kMaster = "Master";
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    static float dbToLinear(float db);
    static float linearToDb(float linear);

    AudioMixer();

    // Adds a group under `parent`; returns its index, or -1 (logged) for a duplicate name or
    // an unknown parent.
    int addGroup(const std::string& name, std::string_view parent = kMaster, float volumeDb = 0);
    // Index of a group, -1 when there is none. An empty name is Master.
    int findGroup(std::string_view name) const;
    size_t groupCount() const { return groups_.size(); }
    const std::string& groupName(int group) const {
        return groups_[static_cast<size_t>(group)].name;
    }

    // Exposed group volume. Unknown groups are logged; setting a volume takes the group out
    // of a running transition.
    bool setVolumeDb(std::string_view group, float db);
    bool setVolume(std::string_view group, float linear);
    float volumeDb(std::string_view group) const;
    // Linear gain of a group including every ancestor; 1 for -1 (no group = Master's gain).
    float gain(int group) const;

    struct GroupVolume {
        std::string group;
        float volumeDb;
    };
    // Adds or replaces a snapshot; groups it names that do not exist are logged and skipped
    // when it is used.
    void addSnapshot(const std::string& name, std::vector<GroupVolume> volumes);
    bool hasSnapshot(std::string_view name) const;
    // Moves every group the snapshot names to its volume over `seconds` of real time (at
    // once for 0). False (logged) for an unknown snapshot.
    bool transitionTo(std::string_view snapshot, float seconds);
    // The snapshot of the last transition ("" before any).
    const std::string& currentSnapshot() const { return current_; }
    bool inTransition() const { return !moves_.empty(); }
    // Advances transitions by `seconds` of real time.
    void update(float seconds);

private:
    struct Group {
        std::string name;
        int parent;
        float volumeDb;
    };
    struct Move {
        int group;
        float fromDb;
        float toDb;
    };
    std::vector<Group> groups_;
    std::unordered_map<std::string, int> index_;
    std::unordered_map<std::string, std::vector<GroupVolume>> snapshots_;
    std::vector<Move> moves_;
    float moveTime_ = 0;
    float moveLength_ = 0;
    std::string current_;
};

} // namespace fc
