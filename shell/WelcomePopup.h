#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

// Greets the player in a town with its manager, name and greeting. Closed only by its button or
// the back key; closing it in town 0 starts the onboarding.
class WelcomePopup : public PopUpWidget {
    ENGINE_COMPONENT(WelcomePopup)
  public:
    static constexpr float kFadeTime = 0.1f;
    static constexpr float kFadeDelay = 0.1f;

    engine::Handle<engine::ui::CanvasGroup> MyCanvasGroup_;
    engine::Handle<engine::ui::Text> WorldNameTextMain_;
    engine::Handle<engine::ui::Image> Avatar_;
    engine::Handle<engine::ui::Text> Greetings_;  // holds a bracketed placeholder: "[manager]"

    void OnEnable() override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void BackgroundClose() override {}
    // Leaves the screen on view but deaf to taps.
    void Lock();

    // Every bracketed word of letters (any script) in `greeting` replaced by `name`; brackets
    // holding anything else stay as they are.
    static std::string ReplaceNamePlaceholders(std::string greeting, const std::string& name);

  private:
    engine::Routine WriteManagerName();
};
