// Costs of the UI when nothing changes. Goal: laying out and routing a UI of 300 elements (images,
// buttons, texts in fitted lists, one of them scrolling) under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine::ui;
using engine::GameObject;

RectTransform* Element(const std::string& name, GameObject* parent, glm::vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_sizeDelta(size);
    return rt;
}

// Five lists of 20 rows side by side; a row is a button with an icon and a label: 300 elements.
int BuildUi() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    int elements = 0;
    for (int l = 0; l < 5; ++l) {
        RectTransform* view = Element("View " + std::to_string(l), canvas, {260, 2400});
        view->set_anchoredPosition({-560.0f + 280.0f * l, 0});
        view->gameObject()->AddComponent<CanvasGroup>();
        auto* scroll = l == 0 ? view->gameObject()->AddComponent<ScrollRect>() : nullptr;
        RectTransform* list = Element("List", view->gameObject(), {260, 100});
        list->set_anchorMin({0, 1});
        list->set_anchorMax({1, 1});
        list->set_pivot({0.5f, 1});
        auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->fitContent = true;
        group->spacing = 8;
        group->childControlWidth = true;
        if (scroll) scroll->content = list;
        for (int r = 0; r < 20; ++r) {
            RectTransform* row = Element("Row", list->gameObject(), {260, 110});
            row->gameObject()->AddComponent<Image>()->color = {0.9f, 0.8f, 0.7f, 1};
            row->gameObject()->AddComponent<Button>();
            RectTransform* icon = Element("Icon", row->gameObject(), {80, 80});
            icon->set_anchoredPosition({-80, 0});
            icon->gameObject()->AddComponent<Image>();
            RectTransform* label = Element("Label", row->gameObject(), {160, 90});
            label->set_anchoredPosition({40, 0});
            auto* text = label->gameObject()->AddComponent<Text>();
            text->text = "Row " + std::to_string(r) + " <b>" + std::to_string(r * 150) + "</b>";
            text->raycastTarget = false;
            elements += 3;
        }
    }
    return elements;
}

// The input step's work: lay every canvas out and route a pointer held over a row.
void BM_LayOutAndRoute300Elements(benchmark::State& state) {
    engine::Engine e;
    const int elements = BuildUi();
    UiSystem& ui = UiSystem::For(e);
    using K = engine::Input::PointerEvent::Kind;
    engine::Input::QueuePointer({K::Down, {160, 2400}});
    engine::Input::BeginFrame();
    ui.RouteInput();
    float wobble = 1;
    for (auto _ : state) {
        wobble = -wobble;  // a finger held still, never far enough to drag
        engine::Input::QueuePointer({K::Move, {160 + wobble, 2400}});
        engine::Input::BeginFrame();
        ui.RouteInput();
        benchmark::DoNotOptimize(ui.pointerOverUI());
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_LayOutAndRoute300Elements)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same UI: input step, drawing (texts already rendered), sorting.
void BM_FrameOf300ElementUi(benchmark::State& state) {
    engine::Engine e;
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(e, resources, backend);
    BuildUi();
    e.RunFrame(1.0 / 60);
    e.RunFrame(1.0 / 60);
    for (auto _ : state) e.RunFrame(1.0 / 60);
    state.counters["commands"] = static_cast<double>(backend.LastFrame().draw.size());
}
BENCHMARK(BM_FrameOf300ElementUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
