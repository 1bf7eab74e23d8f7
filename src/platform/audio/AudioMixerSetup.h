#pragma once
// The mixer graph as scene data: groups (each under a parent, Master at the root) and
// snapshots. Applied to the engine's mixer when the object is created; groups that exist
// already keep their place.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace fc {

struct AudioGroupDesc {
    std::string name;
    std::string parent = "Master";
    float volumeDb = 0;
    static void describe(RecordBuilder<AudioGroupDesc>& r) {
        r.field("name", &AudioGroupDesc::name);
        r.field("parent", &AudioGroupDesc::parent);
        r.field("volumeDb", &AudioGroupDesc::volumeDb);
    }
};

struct AudioGroupVolumeDesc {
    std::string group;
    float volumeDb = 0;
    static void describe(RecordBuilder<AudioGroupVolumeDesc>& r) {
        r.field("group", &AudioGroupVolumeDesc::group);
        r.field("volumeDb", &AudioGroupVolumeDesc::volumeDb);
    }
};

struct AudioSnapshotDesc {
    std::string name;
    std::vector<AudioGroupVolumeDesc> volumes;
    static void describe(RecordBuilder<AudioSnapshotDesc>& r) {
        r.field("name", &AudioSnapshotDesc::name);
        r.field("volumes", &AudioSnapshotDesc::volumes);
    }
};

class AudioMixerSetup : public Component {
    FC_COMPONENT(AudioMixerSetup, Component)
public:
    std::vector<AudioGroupDesc> groups;
    std::vector<AudioSnapshotDesc> snapshots;
    std::string startSnapshot; // applied at once when set

    void onCreate() override;
};

} // namespace fc
