#include "shell/AudioManager.h"

#include "cafe/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace Hollowbean {

ENGINE_DESCRIBE(AudioManager, engine::Component)

namespace {
struct AudioStatics {
    engine::Handle<AudioManager> manager;
};
}  // namespace

AudioManager* AudioManager::Current() {
    return engine::ProcessState::Get<AudioStatics>().manager.get();
}

void AudioManager::Awake() {
    auto& s = engine::ProcessState::Get<AudioStatics>();
    if (s.manager && s.manager.get() != this) {
        if (auto* gm = GameManager::Instance()) gm->SetAudioManager(s.manager.get());
        engine::Destroy(gameObject());
        return;
    }
    s.manager = this;
    engine::DontDestroyOnLoad(gameObject());
    if (auto* gm = GameManager::Instance()) gm->SetAudioManager(this);
}

}  // namespace Hollowbean
