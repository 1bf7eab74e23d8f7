/*
 * Turns per-group decibel volumes into linear gains and moves them over time. Groups refer to
 * their parents by index into one vector, with Master at 0 and its parent -1. A transition
 * resolves the snapshot's names into moves from the present volume to the target, and update
 * applies them until they end or a direct volume change drops one.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fc {

float AudioMixer::dbToLinear(float db) {
    if (!(db > kSilentDb)) return 0.0f; // NaN reads as silence too
    // -20 dB gives 10^(-20 / 20) = 0.1; anything above kMaxDb counts as 20 dB, a gain of 10.
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float AudioMixer::linearToDb(float linear) {
    if (!(linear > 0.0f)) return kSilentDb;
    return std::clamp(20.0f * std::log10(linear), kSilentDb, kMaxDb);
}

AudioMixer::AudioMixer() {
    groups_.push_back({kMaster, -1, 0.0f});
    index_.emplace(kMaster, 0);
}

int AudioMixer::addGroup(const std::string& name, std::string_view parent, float volumeDb) {
    if (name.empty() || index_.count(name)) {
        logError("audio mixer: group '" + name + "' is empty or exists already");
        return -1;
    }
    // The parent must exist already, so its index is lower than the child's and the walk in gain
    // cannot loop.
    const int p = findGroup(parent);
    if (p < 0) {
        logError("audio mixer: group '" + name + "' has unknown parent '" + std::string(parent) +
                 "'");
        return -1;
    }
    groups_.push_back({name, p, std::clamp(volumeDb, kSilentDb, kMaxDb)});
    const int id = static_cast<int>(groups_.size()) - 1;
    index_.emplace(name, id);
    return id;
}

int AudioMixer::findGroup(std::string_view name) const {
    if (name.empty()) return 0;
    auto it = index_.find(std::string(name));
    return it == index_.end() ? -1 : it->second;
}

bool AudioMixer::setVolumeDb(std::string_view group, float db) {
    const int g = findGroup(group);
    if (g < 0) {
        logError("audio mixer: no group '" + std::string(group) + "' to set the volume of");
        return false;
    }
    groups_[static_cast<size_t>(g)].volumeDb =
        std::isfinite(db) ? std::clamp(db, kSilentDb, kMaxDb) : kSilentDb;
    // Otherwise the next update would overwrite the volume just set.
    std::erase_if(moves_, [g](const Move& m) { return m.group == g; });
    return true;
}

bool AudioMixer::setVolume(std::string_view group, float linear) {
    return setVolumeDb(group, linearToDb(linear));
}

float AudioMixer::volumeDb(std::string_view group) const {
    const int g = findGroup(group);
    return g < 0 ? kSilentDb : groups_[static_cast<size_t>(g)].volumeDb;
}

float AudioMixer::gain(int group) const {
    if (group < 0 || group >= static_cast<int>(groups_.size())) group = 0;
    float g = 1.0f;
    // Walks up to Master, whose parent -1 ends the loop. A group at -20 dB under Master at -20 dB
    // gets 0.1 * 0.1 = 0.01, and one silent ancestor silences the group.
    for (int i = group; i >= 0; i = groups_[static_cast<size_t>(i)].parent)
        g *= dbToLinear(groups_[static_cast<size_t>(i)].volumeDb);
    return g;
}

void AudioMixer::addSnapshot(const std::string& name, std::vector<GroupVolume> volumes) {
    snapshots_[name] = std::move(volumes);
}

bool AudioMixer::hasSnapshot(std::string_view name) const {
    return snapshots_.count(std::string(name)) != 0;
}

bool AudioMixer::transitionTo(std::string_view snapshot, float seconds) {
    auto it = snapshots_.find(std::string(snapshot));
    if (it == snapshots_.end()) {
        logError("audio mixer: no snapshot '" + std::string(snapshot) + "'");
        return false;
    }
    current_ = it->first;
    // Groups still moving from an earlier transition stop where they are unless this snapshot
    // names them too.
    moves_.clear();
    for (const auto& v : it->second) {
        const int g = findGroup(v.group);
        if (g < 0) {
            logError("audio mixer: snapshot '" + current_ + "' names unknown group '" + v.group +
                     "'");
            continue;
        }
        moves_.push_back({g, groups_[static_cast<size_t>(g)].volumeDb,
                          std::clamp(v.volumeDb, kSilentDb, kMaxDb)});
    }
    moveTime_ = 0;
    moveLength_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    // With no length this applies the targets and clears the moves; otherwise t is 0 and the
    // volumes stay put.
    update(0);
    return true;
}

void AudioMixer::update(float seconds) {
    if (moves_.empty()) return;
    moveTime_ += std::max(seconds, 0.0f);
    // The blend is linear in decibels: going from 0 to -40 dB over 2 seconds, after 0.5 seconds t
    // is 0.25 and the volume -10 dB. A zero length skips the division.
    const float t = moveLength_ > 0 ? std::min(moveTime_ / moveLength_, 1.0f) : 1.0f;
    for (const auto& m : moves_)
        groups_[static_cast<size_t>(m.group)].volumeDb = m.fromDb + (m.toDb - m.fromDb) * t;
    if (t >= 1.0f) moves_.clear();
}

} // namespace fc
