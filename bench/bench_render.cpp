// Frame cost of the scene renderer: 500 sprites and 100 text labels on the 1440 x 2560 screen.
// Goals: under 8 ms a frame with the default renderer under Xvfb (OpenGL on Mesa), under 16 ms with
// SDL's software renderer. The bare-SDL runs draw the same pictures with SDL calls alone, for the
// cost of our layer on top. Run under a screen as tall as the canvas:
//   xvfb-run -a -s "-screen 0 1440x2560x24" build/release/bench_render
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"

namespace {

constexpr int kSprites = 500;
constexpr int kTexts = 100;
const char* const kArt[] = {"sprites/placeholder/table_round.svg", "sprites/placeholder/coffee_cup.svg",
                            "sprites/placeholder/plant_pot.svg", "sprites/check/figure.svg"};

// What one frame shows, placed once with a fixed seed so every run draws the same picture.
struct Item {
    int art;
    glm::vec3 at;
    float scale;
    engine::Color tint;
    bool flip;
};
struct Label {
    std::string text;
    glm::vec3 at;
};
struct Picture {
    std::vector<Item> sprites;
    std::vector<Label> texts;
};

Picture MakePicture(int which) {
    Picture out;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-7, 7), z(-20, 24), c(0.7f, 1);
    std::uniform_real_distribution<float> s = which == 0 ? std::uniform_real_distribution<float>(0.55f, 0.65f)
                                                         : std::uniform_real_distribution<float>(0.5f, 1);
    for (int i = 0; i < kSprites; ++i) {
        const int art = which == 0 || i % 10 > 2 ? 1 : i % 10 == 0 ? 0 : i % 10 == 1 ? 3 : 2;
        out.sprites.push_back({art, {x(rng), 0, z(rng)}, s(rng), {c(rng), c(rng), c(rng), 1}, i % 7 == 0});
    }
    for (int i = 0; i < kTexts; ++i)
        out.texts.push_back({"+" + std::to_string(100 + i * 37) + " coins", {x(rng), 2, z(rng)}});
    return out;
}

// {renderer, picture}: renderer 0 is the default one (OpenGL under Xvfb), 1 SDL's software one.
void Cases(benchmark::internal::Benchmark* b) {
    for (int picture : {0, 1})
        for (int renderer : {0, 1}) b->Args({renderer, picture});
}

// 0, "icons": small pictures (cups drawn 60 to 70 pixels high), the kind a busy screen has most of.
// 1, "floor": a café floor's mix, mostly cups with one in ten each a table, a guest and a plant, at
// the depth scales of the floor (half to full size): about four times the pixels.
const Picture& ThePicture(int which) {
    static const Picture pictures[2] = {MakePicture(0), MakePicture(1)};
    return pictures[which];
}

void BuildScene(const Picture& picture) {
    engine::GameObject* cam = engine::GameObject::Create("cam");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 9, -12});
    cam->transform().set_localEulerAngles({35, 0, 0});
    cam->AddComponent<engine::Camera>()->orthographicSize = 13.6f;
    for (const Item& item : picture.sprites) {
        engine::GameObject* g = engine::GameObject::Create("sprite");
        g->transform().set_position(item.at);
        g->transform().set_localScale(glm::vec3(item.scale));
        auto* s = g->AddComponent<engine::SpriteRenderer>();
        s->sprite = kArt[item.art];
        s->color = item.tint;
        s->flipX = item.flip;
        s->pivot = {0.5f, 0.1f};
    }
    for (const Label& l : picture.texts) {
        engine::GameObject* g = engine::GameObject::Create("label");
        g->transform().set_position(l.at);
        auto* t = g->AddComponent<engine::TextLabel>();
        t->text = l.text;
        t->fontSize = 0.5f;
        t->color = {0.36f, 0.23f, 0.16f, 1};
    }
}

void PickRenderer(int which) {
    if (which == 1)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

engine::SdlRenderBackend::Options WindowOptions() {
    engine::SdlRenderBackend::Options o;
    o.title = "bench";
    o.vsync = false;  // measure the drawing, not the display's refresh
    o.size = {1440, 2560};
    return o;
}

void BM_SceneFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    PickRenderer(static_cast<int>(state.range(0)));
    engine::Engine e;
    engine::RenderResources resources;
    auto backend = engine::SdlRenderBackend::Create(resources, WindowOptions());
    if (!backend) {
        state.SkipWithError("no window (run under xvfb-run)");
        engine::Log::ResetSink();
        return;
    }
    engine::SceneRenderer renderer(e, resources, *backend);
    BuildScene(ThePicture(static_cast<int>(state.range(1))));
    for (int i = 0; i < 5; ++i) e.RunFrame(1.0 / 60);  // rasters and uploads made
    for (auto _ : state) e.RunFrame(1.0 / 60);
    state.SetLabel(backend->rendererName() + " " + std::to_string(backend->drawableSize().x) + "x" +
                   std::to_string(backend->drawableSize().y) + ", " +
                   std::to_string(backend->LastFrame().draw.size()) + " commands");
    engine::Log::ResetSink();
}
BENCHMARK(BM_SceneFrame)->Apply(Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the frame alone (objects to sorted-to-be commands), with no drawing: our CPU share.
void BM_BuildFrameOnly(benchmark::State& state) {
    engine::Engine e;
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(e, resources, backend);
    BuildScene(ThePicture(1));
    for (auto _ : state) {
        engine::RenderFrame frame = renderer.BuildFrame();
        frame.draw.Sort();
        benchmark::DoNotOptimize(frame.draw.size());
    }
}
BENCHMARK(BM_BuildFrameOnly)->Unit(benchmark::kMicrosecond);

// The same picture straight through SDL: textures made once, 600 copies a frame.
void BM_BareSdlFrame(benchmark::State& state) {
    PickRenderer(static_cast<int>(state.range(0)));
    const Picture& picture = ThePicture(static_cast<int>(state.range(1)));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video (run under xvfb-run)");
        return;
    }
    TTF_Init();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as our window backend does
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1440, 2560, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!r) {
        state.SkipWithError("no renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    const float ppu = 2560 / (2 * 13.6f);
    std::vector<SDL_Texture*> art;
    std::vector<SDL_FPoint> artSize;
    for (const char* path : kArt) {
        std::ifstream in(std::string(CAFE_CONTENT_DIR) + "/" + path, std::ios::binary);
        std::vector<char> svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SDL_Surface* s = IMG_LoadSVG_RW(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
        art.push_back(SDL_CreateTextureFromSurface(r, s));
        artSize.push_back({static_cast<float>(s->w), static_cast<float>(s->h)});
        SDL_FreeSurface(s);
    }
    TTF_Font* font = TTF_OpenFont(engine::fonts::kSans, static_cast<int>(0.5f * ppu));
    std::vector<SDL_Texture*> text;
    for (const Label& l : picture.texts) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.text.c_str(), {92, 59, 41, 255});
        text.push_back(SDL_CreateTextureFromSurface(r, s));
        SDL_FreeSurface(s);
    }
    // Placed as the camera would: the floor tilted 35 degrees, further back higher on the screen.
    auto toScreen = [&](glm::vec3 p) {
        const float up =
            (p.y - 9) * std::cos(glm::radians(35.0f)) + (p.z + 12) * std::sin(glm::radians(35.0f));
        return SDL_FPoint{720 + p.x * ppu, 1280 - up * ppu};
    };
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 243, 227, 203, 255);
        SDL_RenderClear(r);
        for (const Item& item : picture.sprites) {
            SDL_Texture* tex = art[item.art];
            const SDL_FPoint at = toScreen(item.at);
            const float w = artSize[item.art].x * item.scale * ppu / 100,
                        h = artSize[item.art].y * item.scale * ppu / 100;
            const SDL_FRect dst{at.x - w / 2, at.y - h * 0.9f, w, h};
            SDL_SetTextureColorMod(tex, static_cast<Uint8>(item.tint.r * 255),
                                   static_cast<Uint8>(item.tint.g * 255),
                                   static_cast<Uint8>(item.tint.b * 255));
            if (item.flip)
                SDL_RenderCopyExF(r, tex, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else
                SDL_RenderCopyF(r, tex, nullptr, &dst);
        }
        for (size_t i = 0; i < text.size(); ++i) {
            int w = 0, h = 0;
            SDL_QueryTexture(text[i], nullptr, nullptr, &w, &h);
            const SDL_FPoint at = toScreen(picture.texts[i].at);
            const SDL_FRect dst{at.x - w / 2.0f, at.y - h / 2.0f, static_cast<float>(w),
                                static_cast<float>(h)};
            SDL_RenderCopyF(r, text[i], nullptr, &dst);
        }
        SDL_RenderPresent(r);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
    for (SDL_Texture* t : art) SDL_DestroyTexture(t);
    for (SDL_Texture* t : text) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BareSdlFrame)->Apply(Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
