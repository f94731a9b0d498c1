#pragma once
#include "engine/core/Descriptor.h"

namespace Hollowbean {

// The one audio manager of the run: the first copy stays across scene loads; a later copy hands
// the first back to the game manager and removes itself.
class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
  public:
    void Awake() override;
    void SetGameSettings() {}
    void PlayMusic(int /*clip*/) {}
    static AudioManager* Current();
};

}  // namespace Hollowbean

class GameSettings {
  public:
    static void UpdateLanguageFonts() {}
    static void RefreshAllGameFonts(bool) {}
};
