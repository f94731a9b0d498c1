#pragma once
#include <memory>

union SDL_Event;

namespace engine {

class SdlRenderBackend;

// The debug console's panel (engine/platform/DebugConsole.h) drawn with Dear ImGui over the
// window's frames. Debug builds only: a release build neither compiles nor links it.
class ImGuiDebugPanel {
  public:
    // Null, with an error line, when ImGui cannot start on the window's renderer. The panel draws
    // itself through the backend's overlay until it is destroyed; the backend must outlive it.
    static std::unique_ptr<ImGuiDebugPanel> Create(SdlRenderBackend& backend);
    ~ImGuiDebugPanel();
    ImGuiDebugPanel(const ImGuiDebugPanel&) = delete;
    ImGuiDebugPanel& operator=(const ImGuiDebugPanel&) = delete;

    // True when the open panel takes the event (the pointer is over it, or it has the keyboard);
    // the game then does not see it.
    bool Feed(const SDL_Event& event);

  private:
    explicit ImGuiDebugPanel(SdlRenderBackend& backend);
    SdlRenderBackend& backend_;
    bool drawnOnce_ = false;
    unsigned long long lastRefresh_ = 0;
};

}  // namespace engine
