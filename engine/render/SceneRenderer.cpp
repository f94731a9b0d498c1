/*
 * Turns the scene into a list of draw commands and hands it to the backend. A hook on the engine's
 * Render phase calls BuildFrame, which picks a camera, walks the scene's objects and converts
 * sprites, meshes and labels from world to canvas space, each with a layer, order and depth to
 * sort by. Contributors then add their own commands. The global screen size has to be set before
 * the camera's projection is taken, because Projection copies it.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

ENGINE_DESCRIBE(Camera, Component, ENGINE_FIELD(orthographicSize), ENGINE_FIELD(backgroundColor),
                ENGINE_FIELD(nearClipPlane))
ENGINE_DESCRIBE(SpriteRenderer, Component, ENGINE_FIELD(sprite), ENGINE_FIELD(color), ENGINE_FIELD(flipX),
                ENGINE_FIELD(flipY), ENGINE_FIELD(sortingLayer), ENGINE_FIELD(sortingOrder),
                ENGINE_FIELD(pivot), ENGINE_FIELD(size))
ENGINE_DESCRIBE(TextLabel, Component, ENGINE_FIELD(text), ENGINE_FIELD(fontSize), ENGINE_FIELD(color),
                ENGINE_FIELD(bold), ENGINE_FIELD(sortingLayer), ENGINE_FIELD(sortingOrder),
                ENGINE_FIELD(width))

namespace {
glm::vec2 g_screen{1440, 2560};
SceneRenderer* g_current = nullptr;
}  // namespace

SceneRenderer* SceneRenderer::Current() {
    return g_current;
}

int SceneRenderer::AddContributor(Contributor contributor) {
    // Ids count up from 1 and are not reused, so removing one twice does nothing the second time.
    contributors_.emplace_back(nextContributor_, std::move(contributor));
    return nextContributor_++;
}

void SceneRenderer::RemoveContributor(int id) {
    std::erase_if(contributors_, [id](const auto& c) { return c.first == id; });
}

glm::vec2 Camera::ScreenSize() {
    return g_screen;
}
void Camera::SetScreenSize(glm::vec2 size) {
    g_screen = size;
}

Camera* Camera::main() {
    // The engine's list of cameras answers at once when one camera could be the answer; with
    // several, the first in the scene's order wins, which only a walk of the tree tells.
    Engine& e = Engine::Current();
    Camera* only = nullptr;
    int candidates = 0;
    for (Component* c : e.ComponentsOfType(StaticType()))
        if (c && c->enabled() && c->gameObject()->activeInHierarchy()) {
            only = static_cast<Camera*>(c);
            // Two candidates already force the tree walk, so counting further would be wasted.
            if (++candidates > 1) break;
        }
    // Null when no camera is enabled and active; a lone camera wins whatever its tag.
    if (candidates <= 1) return only;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    e.ForEachObject(
        [&](GameObject* go) {
            if (tagged) return;
            for (Camera* c : go->GetComponents<Camera>()) {
                if (!c->enabled()) continue;
                if (!first) first = c;
                if (go->tag() == "MainCamera" && !tagged) tagged = c;
            }
        },
        false);
    // A camera on an object tagged MainCamera beats untagged ones met earlier in the walk.
    return tagged ? tagged : first;
}

OrthographicCamera Camera::Projection() const {
    OrthographicCamera cam;
    cam.position = transform().position();
    cam.rotation = transform().rotation();
    cam.orthographicSize = orthographicSize;
    cam.nearClipPlane = nearClipPlane;
    // These "pixels" are canvas units, since SceneRenderer sets the screen size from the backend's
    // canvas.
    cam.pixelSize = g_screen;
    return cam;
}

SceneRenderer::SceneRenderer(Engine& engine, RenderResources& resources, RenderBackend& backend)
    : engine_(engine), resources_(resources), backend_(backend) {
    // The hook captures this, so the destructor has to remove it. When the backend wants no frame,
    // contributors do not run either.
    hook_ = engine_.AddPhaseHook(FramePhase::Render, [this] {
        if (backend_.WantsFrame()) backend_.Present(BuildFrame());
    });
    // Renderers nest like a stack: each restores the one before it, so they must be destroyed in
    // reverse order of creation.
    previous_ = g_current;
    g_current = this;
    // Known before the first frame, so that first-frame layout sees the real screen shape.
    Camera::SetScreenSize(backend_.canvasSize());
}

SceneRenderer::~SceneRenderer() {
    engine_.RemovePhaseHook(hook_);
    g_current = previous_;
}

RenderFrame SceneRenderer::BuildFrame() {
    RenderFrame frame;
    const glm::vec2 canvas = backend_.canvasSize();
    Camera::SetScreenSize(canvas);
    Camera* camera = Camera::main();
    if (!camera) {
        // Without a camera no scene object is drawn and the background stays at its default, but
        // contributors still draw.
        for (auto& [id, c] : contributors_) c(frame, resources_);
        return frame;
    }
    frame.background = camera->backgroundColor;
    const OrthographicCamera cam = camera->Projection();
    const float ppu = cam.pixelsPerUnit();
    auto toCanvas = [&](const glm::vec3& world) {
        glm::vec3 s = cam.WorldToScreenPoint(world);
        return glm::vec3(s.x, canvas.y - s.y, s.z);  // screen origin bottom-left, canvas top-left
    };
    engine_.ForEachObject(
        [&](GameObject* go) {
            for (Component* c : go->components()) {
                if (!c->enabled()) continue;
                if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                    if (sr->sprite.empty()) continue;
                    const TextureId tex = resources_.textures().Load(sr->sprite);
                    const TextureCache::Info* info = resources_.textures().Find(tex);
                    glm::vec2 worldSize = sr->size;
                    // If either side is zero or less, both are replaced by the texture's authored
                    // size, or by 100 x 100 when the texture is unknown.
                    if (worldSize.x <= 0 || worldSize.y <= 0)
                        worldSize =
                            (info ? info->authoredSize : glm::vec2(100)) / SpriteRenderer::kPixelsPerUnit;
                    const glm::vec3 scale = go->transform().lossyScale();
                    // Size takes the scale without its sign; the sign becomes a mirror below,
                    // where a negative scale and a set flip cancel out.
                    const glm::vec2 px = worldSize * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * ppu;
                    const glm::vec3 p = toCanvas(go->transform().position());
                    QuadCommand q;
                    q.texture = tex;
                    // Places the top left corner so that the pivot, measured from the bottom left,
                    // lands on p. With pivot (0.5, 0), px (200, 100) and p (720, 1280) the corner
                    // is (620, 1180), and the bottom edge sits at 1280.
                    q.dst = {p.x - sr->pivot.x * px.x, p.y - (1 - sr->pivot.y) * px.y, px.x, px.y};
                    q.tint = sr->color;
                    q.flipX = sr->flipX != (scale.x < 0);
                    q.flipY = sr->flipY != (scale.y < 0);
                    // Negated because y points down on the canvas, which reverses the sense of a
                    // turn; the pivot's y is flipped for the same reason.
                    q.rotation = -go->transform().eulerAngles().z;
                    q.pivot = {sr->pivot.x, 1 - sr->pivot.y};
                    frame.draw.Add({sr->sortingLayer, sr->sortingOrder, p.z}, q);
                } else if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                    // The vertices are already in canvas space and sorted among themselves. None
                    // come back when there is no mesh or every triangle was culled.
                    TrianglesCommand t = mr->BuildTriangles(cam, canvas, resources_.textures());
                    if (t.vertices.empty()) continue;
                    frame.draw.Add(
                        {mr->sortingLayer, mr->sortingOrder, cam.Depth(go->transform().position())},
                        std::move(t));
                } else if (auto* tl = dynamic_cast<TextLabel*>(c)) {
                    if (tl->text.empty()) continue;
                    const glm::vec3 p = toCanvas(go->transform().position());
                    // The object's scale affects the letter size, through y alone, and leaves the
                    // box width as it is.
                    const float size = tl->fontSize * ppu * go->transform().lossyScale().y;
                    const float w = tl->width * ppu;
                    TextCommand t;
                    // Each character from the first file that has it: DejaVu, then IPA Gothic for
                    // kana and kanji, then colour emoji.
                    t.font = resources_.text().Font(
                        {tl->bold ? fonts::kSansBold : fonts::kSans, fonts::kJapanese, fonts::kEmoji});
                    t.size = size;
                    t.color = tl->color;
                    t.text = tl->text;
                    // Centred on p in both directions: a size of 128 gives a box from p.y - 128 to
                    // p.y + 128, and the middle alignment puts the text on the object's position.
                    t.box = {p.x - w / 2, p.y - size, w, size * 2};
                    t.hAlign = HAlign::Center;
                    t.vAlign = VAlign::Middle;
                    frame.draw.Add({tl->sortingLayer, tl->sortingOrder, p.z}, t);
                }
            }
        },
        false);
    // Called in the order they were added. A contributor must not add or remove contributors from
    // inside its call, as that would change the vector during this loop.
    for (auto& [id, c] : contributors_) c(frame, resources_);
    return frame;
}

}  // namespace engine
