#pragma once
#include <memory>
#include <string>

#include "engine/core/Descriptor.h"

namespace engine {

class AudioBackend;

// A loaded sound: WAV or OGG under content/, loaded once per path by the running backend.
class AudioClip {
  public:
    const std::string& name() const { return name_; }  // the content path
    float length() const { return length_; }           // seconds

    // Backend side, for the backend that loaded it.
    const AudioBackend* owner() const { return owner_; }
    void* data() const { return data_.get(); }

  private:
    friend class Audio;
    std::string name_;
    float length_ = 0;
    const AudioBackend* owner_ = nullptr;
    std::shared_ptr<void> data_;
};

// A shared reference to a clip; two refer to the same clip when they hold the same one.
class AudioClipRef {
  public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
    const AudioClip* get() const { return clip_.get(); }
    const AudioClip* operator->() const {
        if (!clip_) Fatal("a missing audio clip was used");
        return clip_.get();
    }
    explicit operator bool() const { return clip_ != nullptr; }
    bool operator==(const AudioClipRef& o) const { return clip_ == o.clip_; }

  private:
    std::shared_ptr<const AudioClip> clip_;
};

// In content a clip is its path under content/: "sounds/tap.wav".
template <>
struct FieldCodec<AudioClipRef> {
    static void read(AudioClipRef& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(AudioClipRef& d, const AudioClipRef& s, const CopyContext&) { d = s; }
};

}  // namespace engine
