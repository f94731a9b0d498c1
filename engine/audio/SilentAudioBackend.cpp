/*
 * Stands in for playback without making sound: it reads clip lengths from the file itself and
 * hands out voice numbers, while stopping, volume and pause do nothing.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {
class SilentAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    bool Load(const std::string& file, float& length, std::shared_ptr<void>&, std::string& error) override {
        return ReadSoundLength(file, length, error);
    }
    // Counts from 1, so a start is not mistaken for 0, no voice.
    int Start(const AudioClip&, float, bool, float) override { return ++voices_; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(int, bool) override {}

  private:
    int voices_ = 0;
};
}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
