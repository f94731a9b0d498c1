/*
 * Draws the debug console's options in an ImGui window over the game's frames and passes SDL input
 * to it. Create starts ImGui with its platform and renderer backends, and the constructor then
 * installs an overlay callback that builds and draws the panel. Changes made in the panel are
 * queued on the main-thread dispatcher rather than run while drawing. Feed hands events to ImGui
 * and reports whether the panel claims them.
 */
#include "engine/debug/ImGuiDebugPanel.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

namespace {
constexpr unsigned long long kRefreshMs = 500;  // values that change without a word are read this often

// The panel's buttons run their actions at the next frame's dispatcher pass, not inside the
// render step that draws the panel.
void Later(std::function<void()> work) {
    MainThreadDispatcher::Instance().Enqueue(std::move(work));
}

void BuildPanel() {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // Applied once only, so the user can move and resize the window afterwards.
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + 8, view->WorkPos.y + 8), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(view->WorkSize.x - 16, view->WorkSize.y * 0.6f), ImGuiCond_Once);
    bool open = true;
    if (ImGui::Begin("Debug options", &open)) {
        std::string category = "\x01";  // no category yet
        bool shown = true;
        for (const DebugConsole::Option& o : DebugConsole::Options()) {
            // A header starts whenever the category differs from the previous option's, so options
            // of one category must be adjacent: A, A, B, A would show two headers for A.
            if (o.category != category) {
                category = o.category;
                shown = ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
            }
            if (!shown) continue;
            ImGui::PushID(o.name.c_str());
            switch (o.kind) {
                case DebugConsole::Kind::Action:
                    // The name is captured by value because the lambda runs after this loop and
                    // its reference are gone.
                    if (ImGui::Button(o.name.c_str())) Later([name = o.name] { DebugConsole::Invoke(name); });
                    break;
                case DebugConsole::Kind::ReadOnly:
                    ImGui::Text("%s: %s", o.name.c_str(), DebugConsole::Value(o.name).c_str());
                    break;
                case DebugConsole::Kind::Toggle: {
                    // Read afresh each frame, so a click shows for good only once the queued
                    // SetToggle has changed the value.
                    bool on = DebugConsole::Value(o.name) == "true";
                    if (ImGui::Checkbox(o.name.c_str(), &on))
                        Later([name = o.name, on] { DebugConsole::SetToggle(name, on); });
                    break;
                }
            }
            ImGui::PopID();
        }
    }
    // ImGui requires End even when Begin returns false for a collapsed window.
    ImGui::End();
    if (!open) Later([] { DebugConsole::HidePanel(); });
}
}  // namespace

std::unique_ptr<ImGuiDebugPanel> ImGuiDebugPanel::Create(SdlRenderBackend& backend) {
    IMGUI_CHECKVERSION();
    if (!ImGui::CreateContext()) {
        Log::Error("debug panel: ImGui could not start");
        return nullptr;
    }
    ImGui::GetIO().IniFilename = nullptr;  // the panel keeps no file of its own
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(1.5f);
    ImFontConfig font;
    font.SizePixels = 20;  // the built-in font, large enough for a phone-shaped window
    ImGui::GetIO().Fonts->AddFontDefault(&font);
    if (!ImGui_ImplSDL2_InitForSDLRenderer(backend.window()) ||
        !ImGui_ImplSDLRenderer_Init(backend.renderer())) {
        Log::Error("debug panel: ImGui cannot draw on this window");
        // The SDL2 init shown in its backend returns true, so a failure here comes from the
        // renderer; the platform backend must be shut down while the context still exists.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return nullptr;
    }
    return std::unique_ptr<ImGuiDebugPanel>(new ImGuiDebugPanel(backend));
}

ImGuiDebugPanel::ImGuiDebugPanel(SdlRenderBackend& backend) : backend_(backend) {
    // The callback holds this, so the object must stay at one address until the destructor clears
    // the overlay.
    backend_.SetOverlay([this](SDL_Renderer* renderer, glm::ivec2 target, bool shown) {
        if (!DebugConsole::IsPanelVisible()) {
            // Forgets the old draw data, so a reopened panel is not drawn into an image before a
            // shown frame has built it anew.
            drawnOnce_ = false;
            return;
        }
        // Only shown frames advance ImGui; other targets reuse the last layout, so input and
        // ImGui's clock do not step an extra time.
        if (shown) {
            const unsigned long long now = SDL_GetTicks64();
            if (now - lastRefresh_ >= kRefreshMs) {
                DebugConsole::Refresh();
                lastRefresh_ = now;
            }
            // Both backends go before ImGui::NewFrame, which needs the display size, time step and
            // mouse state set by the SDL2 one.
            ImGui_ImplSDLRenderer_NewFrame();
            ImGui_ImplSDL2_NewFrame();
            ImGui::NewFrame();
            BuildPanel();
            ImGui::Render();
            drawnOnce_ = true;
        }
        // A shown frame or an image: the panel is laid out in window points, and the renderer's
        // scale takes it to the target's pixels (vertices and clipping alike).
        ImDrawData* data = ImGui::GetDrawData();
        // A minimized window reports size 0, which would be a divisor in the scale below.
        if (!drawnOnce_ || !data || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return;
        float keptX = 1, keptY = 1;
        SDL_RenderGetScale(renderer, &keptX, &keptY);
        const ImVec2 keptFramebuffer = data->FramebufferScale;
        // The renderer's scale does the whole job, so ImGui's own factor is set to 1. A
        // 400-point-wide layout on an 800-pixel target gets scale 2.
        data->FramebufferScale = ImVec2(1, 1);
        SDL_RenderSetScale(renderer, target.x / data->DisplaySize.x, target.y / data->DisplaySize.y);
        ImGui_ImplSDLRenderer_RenderDrawData(data);
        // Put back so that later drawing and later passes over the same draw data see their own
        // scales.
        SDL_RenderSetScale(renderer, keptX, keptY);
        data->FramebufferScale = keptFramebuffer;
    });
}

ImGuiDebugPanel::~ImGuiDebugPanel() {
    // Removed first, as the callback uses both this object and ImGui. The context goes last
    // because the backends keep their data in its IO.
    backend_.SetOverlay({});
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiDebugPanel::Feed(const SDL_Event& event) {
    // A hidden panel gets no events at all, so the game keeps them.
    if (!DebugConsole::IsPanelVisible()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Finger events share the mouse flag, so a touch on the panel does not also reach the
            // game.
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

}  // namespace engine
