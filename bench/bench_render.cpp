// Frame cost of the scene renderer: 500 sprites and 100 text labels on the 1440 x 2560 screen.
// The café's own frame with SDL's software renderer, and the same pixels drawn by a bare SDL loop
// (its art uploaded once, each draw one SDL call, opaque art unblended): goal within 1.3 times.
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
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

constexpr int kSprites = 500;
constexpr int kTexts = 100;
// Item::art indexes this list and MakePicture picks by position, so a new order of paths changes
// what the floor picture holds. The bare loop loads its textures in the same order.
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

// One generator feeds every position, scale and tint, so a draw added or removed anywhere shifts
// all that come after it and gives a different picture.
Picture MakePicture(int which) {
    Picture out;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-7, 7), z(-20, 24), c(0.7f, 1);
    std::uniform_real_distribution<float> s = which == 0 ? std::uniform_real_distribution<float>(0.55f, 0.65f)
                                                         : std::uniform_real_distribution<float>(0.5f, 1);
    for (int i = 0; i < kSprites; ++i) {
        // The icons picture takes art 1 throughout. On the floor the last digit of i decides: 0
        // gives art 0, 1 gives art 3, 2 gives art 2 and the rest art 1, so 21 becomes a figure. Of
        // 500 sprites, 350 are cups and 50 each of the others.
        const int art = which == 0 || i % 10 > 2 ? 1 : i % 10 == 0 ? 0 : i % 10 == 1 ? 3 : 2;
        // Braced lists are evaluated left to right, which fixes the order of the random draws: x,
        // z, scale, then three tint channels. As arguments in parentheses their order would be up
        // to the compiler.
        out.sprites.push_back({art, {x(rng), 0, z(rng)}, s(rng), {c(rng), c(rng), c(rng), 1}, i % 7 == 0});
    }
    // The amounts run from 100 to 3763 (100 + 99 * 37) without a repeat, so no two labels can
    // share a rendered text.
    for (int i = 0; i < kTexts; ++i)
        out.texts.push_back({"+" + std::to_string(100 + i * 37) + " coins", {x(rng), 2, z(rng)}});
    return out;
}

// {renderer, picture}: renderer 0 is the default one (OpenGL under Xvfb), 1 SDL's software one.
void Cases(benchmark::internal::Benchmark* b) {
    // Gives {0, 0}, {1, 0}, {0, 1}, {1, 1}: both renderers of one picture come next to each other
    // in the report.
    for (int picture : {0, 1})
        for (int renderer : {0, 1}) b->Args({renderer, picture});
}

// 0, "icons": small pictures (cups drawn 60 to 70 pixels high), the kind a busy screen has most of.
// 1, "floor": a café floor's mix, mostly cups with one in ten each a table, a guest and a plant, at
// the depth scales of the floor (half to full size): about four times the pixels.
const Picture& ThePicture(int which) {
    // Both pictures are made on the first call and kept for the life of the process, so the engine
    // runs and the bare runs read the very same data.
    static const Picture pictures[2] = {MakePicture(0), MakePicture(1)};
    return pictures[which];
}

// Needs a live Engine: callers construct one first, since the objects are made through static
// calls that take no engine.
void BuildScene(const Picture& picture) {
    engine::GameObject* cam = engine::GameObject::Create("cam");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 9, -12});
    cam->transform().set_localEulerAngles({35, 0, 0});
    // Half the visible height in world units, so 27.2 units fill 2560 pixels, about 94.1 pixels a
    // unit. BM_BareSdlFrame repeats this size and the camera's position and tilt by hand; change
    // them in both places or the two stop drawing the same picture.
    cam->AddComponent<engine::Camera>()->orthographicSize = 13.6f;
    for (const Item& item : picture.sprites) {
        engine::GameObject* g = engine::GameObject::Create("sprite");
        g->transform().set_position(item.at);
        g->transform().set_localScale(glm::vec3(item.scale));
        auto* s = g->AddComponent<engine::SpriteRenderer>();
        s->sprite = kArt[item.art];
        s->color = item.tint;
        s->flipX = item.flip;
        // The anchor lies a tenth of the height above the lower edge. The bare loop gets the same
        // placing by starting 0.9 of the height above the point.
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

// Must run before the renderer is created, as SDL reads the hint then. Hints last for the whole
// process, so the default case has to clear what an earlier software case set.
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

// The timed loop only calls RunFrame; drawing happens inside it through the SceneRenderer tied to
// the engine. Locals die in reverse order, so the renderer goes before the backend, the resources
// and the engine it was given.
void BM_SceneFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    PickRenderer(static_cast<int>(state.range(0)));
    engine::Engine e;
    engine::RenderResources resources;
    auto backend = engine::SdlRenderBackend::Create(resources, WindowOptions());
    if (!backend) {
        state.SkipWithError("no window (run under xvfb-run)");
        // The silent sink would outlive this function, so the early exit restores it just as the
        // normal end does.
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
// Wall time is what counts here: the CPU time of this thread would miss work and waiting that
// happen elsewhere, such as in a graphics driver.
BENCHMARK(BM_SceneFrame)->Apply(Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the frame alone (objects to sorted-to-be commands), with no drawing: our CPU share.
void BM_BuildFrameOnly(benchmark::State& state) {
    engine::Engine e;
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(e, resources, backend);
    BuildScene(ThePicture(1));
    // BuildFrame is called directly on an unchanging scene, without RunFrame, so object updates
    // stay out of the figure. The sort is timed along with the build, and passing on the size
    // keeps the compiler from dropping the work.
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
    // Index -1 lets SDL choose the driver, guided by the hint set above, and flags of 0 ask for no
    // vsync, in line with WindowOptions.
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!r) {
        state.SkipWithError("no renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // Pixels per world unit, about 94.1, from the same half height of 13.6 that BuildScene gives
    // its camera.
    const float ppu = 2560 / (2 * 13.6f);
    std::vector<SDL_Texture*> art;
    std::vector<SDL_FPoint> artSize;
    for (const char* path : kArt) {
        std::ifstream in(std::string(CAFE_CONTENT_DIR) + "/" + path, std::ios::binary);
        std::vector<char> svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SDL_Surface* s = IMG_LoadSVG_RW(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
        art.push_back(SDL_CreateTextureFromSurface(r, s));
        // Read before the surface is freed. This natural size is the base for the drawn size in
        // the loop, with entries parallel to kArt.
        artSize.push_back({static_cast<float>(s->w), static_cast<float>(s->h)});
        SDL_FreeSurface(s);
    }
    // Half a world unit, like the labels' fontSize in BuildScene: 0.5 * 94.1 is cut to 47.
    TTF_Font* font = TTF_OpenFont(engine::fonts::kSans, static_cast<int>(0.5f * ppu));
    std::vector<SDL_Texture*> text;
    for (const Label& l : picture.texts) {
        // The colour is BuildScene's label colour in bytes: 0.36, 0.23 and 0.16 times 255 round to
        // 92, 59 and 41. It is baked into the glyphs, so the copies below need no tint.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.text.c_str(), {92, 59, 41, 255});
        text.push_back(SDL_CreateTextureFromSurface(r, s));
        SDL_FreeSurface(s);
    }
    // Placed as the camera would: the floor tilted 35 degrees, further back higher on the screen.
    auto toScreen = [&](glm::vec3 p) {
        // Distance along the camera's up axis, (0, cos 35, sin 35), from its position (0, 9, -12).
        // Depth plays no part because the view is orthographic. The world origin gives -7.37 +
        // 6.88 = -0.49, which the next line turns into y = 1326, a little below the middle.
        const float up =
            (p.y - 9) * std::cos(glm::radians(35.0f)) + (p.z + 12) * std::sin(glm::radians(35.0f));
        // 720 and 1280 are the middle of the 1440 x 2560 screen. The height is subtracted because
        // screen y grows downward.
        return SDL_FPoint{720 + p.x * ppu, 1280 - up * ppu};
    };
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 243, 227, 203, 255);
        SDL_RenderClear(r);
        for (const Item& item : picture.sprites) {
            SDL_Texture* tex = art[item.art];
            const SDL_FPoint at = toScreen(item.at);
            // One art pixel is a hundredth of a world unit: art 100 pixels wide at scale 0.6
            // covers 0.6 units, or about 56 screen pixels.
            const float w = artSize[item.art].x * item.scale * ppu / 100,
                        h = artSize[item.art].y * item.scale * ppu / 100;
            const SDL_FRect dst{at.x - w / 2, at.y - h * 0.9f, w, h};
            // The colour mod stays on the texture, and 500 items share four textures, so it has to
            // be set again before each copy.
            SDL_SetTextureColorMod(tex, static_cast<Uint8>(item.tint.r * 255),
                                   static_cast<Uint8>(item.tint.g * 255),
                                   static_cast<Uint8>(item.tint.b * 255));
            if (item.flip)
                SDL_RenderCopyExF(r, tex, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else
                SDL_RenderCopyF(r, tex, nullptr, &dst);
        }
        // text[i] belongs to picture.texts[i]. Each label is drawn at its texture's own size,
        // centred on its point, so nothing is scaled.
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
    // Textures go before their renderer: SDL_DestroyRenderer frees those it still holds, and
    // destroying them afterwards would touch dead handles.
    for (SDL_Texture* t : art) SDL_DestroyTexture(t);
    for (SDL_Texture* t : text) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BareSdlFrame)->Apply(Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the café's frame, and the same pixels straight through SDL ----

// One SDL call of the café's frame, with its art as plain pixels.
struct BareDraw {
    // The kind decides which fields count. Copy reads art, src, dst, tint, opaque, rotation,
    // center and flip; Geometry reads art, vertices and indices; Fill reads dst, tint and opaque.
    // The clip applies to all three.
    enum Kind { Copy, Geometry, Fill } kind = Copy;
    int art = -1;  // index into BareFrame::art; -1: none
    // In pixels of the art's raster, whereas dst, center and clip are in pixels of the target.
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color tint{255, 255, 255, 255};
    // True when nothing below can show through, which lets the replay turn blending off. Text
    // leaves it false.
    bool opaque = false;
    double rotation = 0;
    SDL_FPoint center{};
    int flip = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Rect clip{};
};
struct BareFrame {
    // Full copies of the pixels, because the engine and its texture cache are already destroyed
    // when BM_BareSdlCafeFrame reads them.
    std::vector<engine::Image> art;
    std::vector<BareDraw> draws;
    SDL_Color background{};
};
// Hands the recording from BM_CafeFrameSoftware to BM_BareSdlCafeFrame. It is empty until
// RecordBare has run.
BareFrame& CafeFrame() {
    static BareFrame frame;
    return frame;
}

SDL_Color Sdl(const engine::Rgba& c) {
    // Clamps first, since converting an out-of-range float to a byte is undefined, then adds 0.5
    // to round: 0.5 becomes 128 and 1.2 becomes 255.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Looks at the fourth byte of each pixel, its alpha. An image without pixels would count as
// opaque, but the art lookup in RecordBare turns empty ones away first.
bool Opaque(const engine::Image& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255) return false;
    return true;
}

// The café's last frame as SDL calls of a bare program: the same rasters, rects and tints.
void RecordBare(const engine::RenderFrame& frame, engine::RenderResources& resources,
                const engine::CanvasMapping& m) {
    BareFrame& out = CafeFrame();
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count, so an earlier recording is dropped rather than added to.
    out = {};
    out.background = Sdl(frame.background);
    std::map<uint64_t, int> artOf;
    auto art = [&](const engine::Raster& r) {
        if (!r.image || r.image->empty()) return -1;
        // The size before the push is the index the new image will get. The first raster gets 0,
        // the next 1, and a repeat of the first finds 0 again without a second copy. A raster
        // without an image gives -1.
        auto [it, fresh] = artOf.emplace(r.serial, static_cast<int>(out.art.size()));
        if (fresh) out.art.push_back(*r.image);
        return it->second;
    };
    engine::TextureCache& textures = resources.textures();
    const SDL_Rect canvas{0, 0, m.targetSize.x, m.targetSize.y};
    for (const engine::DrawCommand& cmd : frame.draw.commands()) {
        BareDraw d;
        // Commands without a clip get the whole target, so the replay can set a rectangle every
        // time without a test.
        d.clip = canvas;
        if (cmd.clip) {
            const engine::Rect c = m.CanvasToTarget(*cmd.clip);
            d.clip = {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                      static_cast<int>(std::lround(c.w)), static_cast<int>(std::lround(c.h))};
        }
        if (const auto* q = std::get_if<engine::QuadCommand>(&cmd.what)) {
            const auto* info = textures.Find(q->texture);
            if (!info || q->dst.empty()) continue;
            // An empty source stands for the whole texture, measured in its authored units.
            const engine::Rect src =
                q->src.empty() ? engine::Rect{0, 0, info->authoredSize.x, info->authoredSize.y} : q->src;
            const engine::Rect dst = m.CanvasToTarget(q->dst);
            // The height asked for is that of the whole texture, scaled so that the source part
            // comes out dst.h high. With a texture 100 high, a source part of 50 and a target of
            // 200, that is 400.
            const engine::Raster r = textures.RasterFor(q->texture, dst.h * info->authoredSize.y / src.h);
            d.art = art(r);
            if (d.art < 0) continue;
            const float k = r.pixelsPerUnit;
            // From authored units to raster pixels: x = 10 at 2.5 pixels a unit becomes 25. Width
            // and height stay at least 1, so a very thin part does not round away to nothing.
            d.src = {static_cast<int>(std::lround(src.x * k)), static_cast<int>(std::lround(src.y * k)),
                     std::max(1, static_cast<int>(std::lround(src.w * k))),
                     std::max(1, static_cast<int>(std::lround(src.h * k)))};
            d.dst = {dst.x, dst.y, dst.w, dst.h};
            d.tint = Sdl(q->tint);
            d.opaque = Opaque(out.art[d.art]) && d.tint.a == 255;
            d.rotation = q->rotation;
            // The pivot is a fraction of the quad, while SDL wants the centre of rotation in
            // pixels from the top left corner of dst.
            d.center = {q->pivot.x * dst.w, q->pivot.y * dst.h};
            d.flip = (q->flipX ? SDL_FLIP_HORIZONTAL : 0) | (q->flipY ? SDL_FLIP_VERTICAL : 0);
        } else if (const auto* t = std::get_if<engine::TrianglesCommand>(&cmd.what)) {
            d.kind = BareDraw::Geometry;
            // Without a texture, or with one the cache does not know, art stays -1 and the replay
            // uses its white texel. Triangles have no target rectangle to size a raster by, so the
            // canvas scale serves instead.
            if (t->texture)
                if (const auto* info = textures.Find(t->texture))
                    d.art = art(textures.RasterFor(t->texture, info->authoredSize.y * m.scale));
            for (const engine::Vertex& v : t->vertices) {
                const glm::vec2 p = m.CanvasToTarget(v.position);
                d.vertices.push_back({{p.x, p.y}, Sdl(v.color), {v.uv.x, v.uv.y}});
            }
            d.indices = t->indices;
        } else if (const auto* f = std::get_if<engine::FilledRectCommand>(&cmd.what)) {
            d.kind = BareDraw::Fill;
            const engine::Rect r = m.CanvasToTarget(f->rect);
            d.dst = {r.x, r.y, r.w, r.h};
            d.tint = Sdl(f->color);
            d.opaque = d.tint.a == 255;
        } else if (const auto* x = std::get_if<engine::TextCommand>(&cmd.what)) {
            const int px = std::max(1, static_cast<int>(std::lround(x->size * m.scale)));
            // 0 stands for no wrapping. A box that does wrap gets at least 1, so rounding a tiny
            // width cannot switch wrapping off.
            const int wrap = x->wrap ? std::max(1, static_cast<int>(std::lround(x->box.w * m.scale))) : 0;
            engine::Rgba8 glyphs = engine::ToRgba8(x->color);
            // Glyphs are rendered at full alpha and the colour's own alpha goes into the tint
            // below; left in both, it would be applied twice.
            glyphs.a = 255;
            const engine::TextImage ti =
                resources.text().Render(x->font, px, x->text, wrap, x->hAlign, glyphs);
            if (!ti.texture) continue;
            d.art = art(textures.RasterFor(ti.texture, 0));
            if (d.art < 0) continue;
            const engine::Rect box = m.CanvasToTarget(x->box);
            d.src = {0, 0, ti.size.x, ti.size.y};
            // Centred in the box, then rounded to whole pixels so that glyph pixels land one to
            // one. A text 60 wide in a box 101 wide at x = 0 starts at 20.5, rounded to 21.
            d.dst = {std::round(box.x + (box.w - ti.size.x) * 0.5f),
                     std::round(box.y + (box.h - ti.size.y) * 0.5f), static_cast<float>(ti.size.x),
                     static_cast<float>(ti.size.y)};
            d.tint = {255, 255, 255, static_cast<Uint8>(x->color.a * 255)};
        }
        // Draws keep the order of the commands, which decides what covers what.
        out.draws.push_back(std::move(d));
    }
}

// The café in a window with the software renderer: every table taken, six waitresses, the HUD
// and the upgrade panel. Its last frame is kept for the bare loop below.
void BM_CafeFrameSoftware(benchmark::State& state) {
    using namespace Hollowbean;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::PlayerPrefs::UseInMemory();
    // Progress is written before the scene loads, so that the café starts from it.
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    GameProgress::SetSeatsLvl(24);
    GameProgress::SetWaitressLvl(99);
    GameProgress::SetGeneratorLvl(99);
    {
        // This inner scope closes before ProcessState::Reset, so the window, the resources and the
        // engine are gone by the time the shared state is cleared.
        engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
        engine::RenderResources resources(e.options().contentDir);
        auto backend = engine::SdlRenderBackend::Create(resources, WindowOptions());
        if (!backend) {
            state.SkipWithError("no window (run under xvfb-run)");
        } else {
            engine::SceneRenderer renderer(e, resources, *backend);
            engine::SceneManager::LoadSceneNow("Caffeteria");
            // The game manager sets up its pools on its first frame, so one frame runs before any
            // customer is asked for.
            e.RunFrame(1.0 / 60);
            GameManager* gm = GameManager::Instance();
            engine::Time::set_timeScale(1);
            for (int i = 0; i < 24; ++i) gm->SpawnNewCustomer();
            // A brewing time of 1e9 and no coffee waiting are meant to keep the guests at their
            // tables while the frames are timed.
            gm->CoffeeGenerator()->currentCoffeeTimeToMake_ = 1e9f;
            gm->CoffeeGenerator()->coffeesWaiting_ = 0;
            // 400 frames are about 6.7 seconds of game time, untimed, for the guests to settle.
            for (int i = 0; i < 400; ++i) e.RunFrame(1.0 / 60);
            for (auto _ : state) e.RunFrame(1.0 / 60);
            // Runs after the timed loop, so that recording costs nothing there, and while the
            // backend and the texture cache it reads still exist.
            RecordBare(backend->LastFrame(), resources, backend->Mapping());
            state.SetLabel(backend->rendererName() + ", " + std::to_string(backend->LastFrame().draw.size()) +
                           " commands");
        }
    }
    engine::ProcessState::Reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    engine::Log::ResetSink();
}
BENCHMARK(BM_CafeFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareSdlCafeFrame(benchmark::State& state) {
    const BareFrame& frame = CafeFrame();
    // Also the case when the café benchmark was filtered out or found no window.
    if (frame.draws.empty()) {
        state.SkipWithError("run with BM_CafeFrameSoftware first");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video (run under xvfb-run)");
        return;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1440, 2560, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!r) {
        state.SkipWithError("no renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    // Takes the first format with alpha that the renderer itself lists, which spares SDL a
    // conversion on upload. ARGB8888 is the fallback when there is none.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) {
            format = info.texture_formats[i];
            break;
        }
    std::vector<SDL_Texture*> art;
    for (const engine::Image& image : frame.art) {
        SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        // The buffer and both row lengths count four bytes a pixel, for the RGBA source and the
        // chosen format alike.
        std::vector<uint8_t> converted(image.pixels.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                          image.width * 4, format, converted.data(), image.width * 4);
        SDL_UpdateTexture(t, nullptr, converted.data(), image.width * 4);
        // The rasters were asked for at about their drawn size, so there is little scaling left to
        // filter.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        art.push_back(t);
    }
    SDL_Texture* white = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // All bits set is opaque white in any channel order. Multiplied by white, the vertex colours
    // come out unchanged.
    const Uint32 px = 0xffffffffu;
    SDL_UpdateTexture(white, nullptr, &px, 4);
    for (auto _ : state) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, frame.background.r, frame.background.g, frame.background.b, 255);
        SDL_RenderClear(r);
        for (const BareDraw& d : frame.draws) {
            SDL_RenderSetClipRect(r, &d.clip);
            if (d.kind == BareDraw::Fill) {
                SDL_SetRenderDrawBlendMode(r, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
                SDL_RenderFillRectF(r, &d.dst);
            } else if (d.kind == BareDraw::Geometry) {
                SDL_Texture* t = d.art >= 0 ? art[d.art] : white;
                // Blend mode stays on a texture, and an opaque copy of the same art may have
                // switched it off.
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                // With no indices SDL takes the vertices in order, three to a triangle.
                SDL_RenderGeometry(r, t, d.vertices.data(), static_cast<int>(d.vertices.size()),
                                   d.indices.empty() ? nullptr : d.indices.data(),
                                   static_cast<int>(d.indices.size()));
            } else {
                SDL_Texture* t = art[d.art];
                SDL_SetTextureColorMod(t, d.tint.r, d.tint.g, d.tint.b);
                SDL_SetTextureAlphaMod(t, d.tint.a);
                SDL_SetTextureBlendMode(t, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                // Upright, unflipped art goes through the plain call; only the other one needs the
                // centre.
                if (d.rotation == 0 && d.flip == 0)
                    SDL_RenderCopyF(r, t, &d.src, &d.dst);
                else
                    SDL_RenderCopyExF(r, t, &d.src, &d.dst, d.rotation, &d.center,
                                      static_cast<SDL_RendererFlip>(d.flip));
            }
        }
        SDL_RenderPresent(r);
    }
    state.SetLabel(std::string(info.name) + ", " + std::to_string(frame.draws.size()) + " draws");
    for (SDL_Texture* t : art) SDL_DestroyTexture(t);
    SDL_DestroyTexture(white);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}
// Benchmarks run in the order they are registered, so this one must stay below
// BM_CafeFrameSoftware to find its recording.
BENCHMARK(BM_BareSdlCafeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
