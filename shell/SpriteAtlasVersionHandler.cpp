/*
 * Brings sprite atlases in from bundles on request and hands them to whoever asked, loading a tag
 * once until it is marked unloaded. Engine requests, preloads and custom loads all meet in
 * RequestAtlasUniversal, which answers at once, queues the callbacks behind a running load, or
 * starts LoadAtlas. A tag moves from the started list to the finished list, and its atlas waits in
 * PreloadedAtlasesAwaiting_ until a request with an atlas callback takes it. The static entry
 * points work through the one instance that Awake records, so they need that component to be awake
 * first.
 */
#include "shell/SpriteAtlasVersionHandler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "foundation/DDebug.h"

ENGINE_DESCRIBE_RECORD(SpriteAtlasInBundle, ENGINE_FIELD(path), ENGINE_FIELD(atlasAssetName))
ENGINE_DESCRIBE(SpriteAtlasVersionHandler, engine::Component, ENGINE_FIELD(QualityManager_))

using Korvel::Helpers::DDebug;

namespace {
struct HandlerStatics {
    engine::Handle<SpriteAtlasVersionHandler> Instance_;
};
// Returns a reference so that Awake and OnDestroy can set and clear the shared handle through it.
engine::Handle<SpriteAtlasVersionHandler>& InstanceHandle() {
    return engine::ProcessState::Get<HandlerStatics>().Instance_;
}
bool Holds(const std::vector<std::string>& list, const std::string& tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}
}  // namespace

SpriteAtlasVersionHandler* SpriteAtlasVersionHandler::Instance() {
    return InstanceHandle().get();
}

void SpriteAtlasVersionHandler::Awake() {
    // The first component to wake wins. A later one leaves isInstance_ false, which keeps its
    // other lifecycle methods from touching the listener or the shared handle.
    if (InstanceHandle()) {
        engine::Destroy(gameObject());
        return;
    }
    isInstance_ = true;
    InstanceHandle() = this;
    engine::DontDestroyOnLoad(gameObject());
}

void SpriteAtlasVersionHandler::OnEnable() {
    if (!isInstance_) return;
    // The object id and the name form the key that OnDisable passes to take this listener off
    // again, so both places must spell it alike. The lambda holds a handle instead of a bare this,
    // so a request that arrives after the component is gone is ignored.
    engine::SpriteAtlasManager::AddAtlasRequestedListener(
        {gameObject()->id(), "SpriteAtlasVersionHandler"},
        [self = engine::Handle<SpriteAtlasVersionHandler>(this)](const std::string& tag,
                                                                 AtlasCallback callback) {
            if (SpriteAtlasVersionHandler* h = self.get()) h->RequestAtlas(tag, std::move(callback));
        });
}

void SpriteAtlasVersionHandler::OnDisable() {
    if (!isInstance_) return;
    engine::SpriteAtlasManager::RemoveAtlasRequestedListener(
        {gameObject()->id(), "SpriteAtlasVersionHandler"});
}

void SpriteAtlasVersionHandler::OnDestroy() {
    // The handle is compared as well, so that an instance clears the shared handle only while it
    // still points to itself.
    if (isInstance_ && InstanceHandle().get() == this) InstanceHandle().reset();
}

void SpriteAtlasVersionHandler::RequestAtlas(const std::string& atlasTag, AtlasCallback callback) {
    // Passes force as false, so an engine request for an atlas that the quality manager wants
    // loaded manually is turned down.
    RequestAtlasUniversal(atlasTag, std::move(callback), nullptr, false);
}

void SpriteAtlasVersionHandler::PreloadAtlasStatic(const std::string& atlasTag, Callback customCallback) {
    if (auto* h = Instance())
        h->RequestAtlasUniversal(atlasTag, nullptr, std::move(customCallback), false);
    else
        DDebug::LogError("PreloadAtlasStatic: no SpriteAtlasVersionHandler in the run");
}

void SpriteAtlasVersionHandler::CustomLoadAtlasStatic(const std::string& atlasTag,
                                                      AtlasCallback customCallbackWithAtlas) {
    if (auto* h = Instance())
        h->RequestAtlasUniversal(atlasTag, std::move(customCallbackWithAtlas), nullptr, true);
    else
        DDebug::LogError("CustomLoadAtlasStatic: no SpriteAtlasVersionHandler in the run");
}

void SpriteAtlasVersionHandler::MarkAtlasAsUnloadedStatic(const std::string& atlasTag) {
    auto* h = Instance();
    if (!h) return;
    // All three records must go together: a tag left in StartedAtlases_ would keep the next
    // request from starting a load. Afterwards the tag counts as never requested.
    std::erase(h->StartedAtlases_, atlasTag);
    h->PreloadedAtlasesAwaiting_.erase(atlasTag);
    std::erase(h->FinishedLoadedAtlases_, atlasTag);
}

void SpriteAtlasVersionHandler::Store(const std::string& atlasTag, AtlasCallback callback,
                                      Callback customCallback) {
    // Empty callbacks are not queued, so LoadAtlas can call every stored entry without testing it.
    if (customCallback) CustomCallbacksAfterLoad_[atlasTag].push_back(std::move(customCallback));
    if (callback) EngineCallbacksAfterLoad_[atlasTag].push_back(std::move(callback));
}

void SpriteAtlasVersionHandler::RequestAtlasUniversal(const std::string& atlasTag, AtlasCallback callback,
                                                      Callback customCallback, bool force) {
    // Three states are tested in order: atlas waiting, load not started, load still running. What
    // remains is a finished tag whose atlas was already handed out. For example, a preload leaves
    // the atlas waiting, the first request with an atlas callback takes it, and a second such
    // request gets null.
    if (auto it = PreloadedAtlasesAwaiting_.find(atlasTag); it != PreloadedAtlasesAwaiting_.end()) {
        if (callback) {
            // The pointer is copied before the erase, which invalidates the iterator, and the
            // entry is gone before the callback runs, so a nested request does not find it again.
            // A request with just a custom callback skips this and leaves the atlas waiting.
            auto atlas = it->second;
            PreloadedAtlasesAwaiting_.erase(it);
            callback(std::move(atlas));
        }
        if (customCallback) customCallback();
        return;
    }
    if (!Holds(StartedAtlases_, atlasTag)) {
        // A refused tag is not marked as started and its callbacks are dropped uncalled, so a
        // later forced request can still begin the load.
        if (QualityManager_ && QualityManager_->ShouldAtlasBeLoadedManually(atlasTag) && !force) {
            DDebug::Log(
                "Loading building atlas without forcing - probably automatic engine system, cancelling " +
                atlasTag);
            return;
        }
        // Marking the tag and storing the callbacks come before the coroutine starts, so further
        // requests join the queue instead of loading the bundle twice.
        StartedAtlases_.push_back(atlasTag);
        Store(atlasTag, std::move(callback), std::move(customCallback));
        StartCoroutine(LoadAtlas(atlasTag));
        return;
    }
    // The load is under way; LoadAtlas will call these callbacks when it finishes.
    if (!Holds(FinishedLoadedAtlases_, atlasTag)) {
        Store(atlasTag, std::move(callback), std::move(customCallback));
        return;
    }
    if (callback) {
        DDebug::LogError("Returning null atlas because we have no reference, if it was preloading it's ok");
        callback(nullptr);
    }
    if (customCallback) {
        DDebug::LogError("Trying to preload atlas which was previously preloaded, but not cleaned properly");
        customCallback();
    }
}

namespace {
// While a load runs, the engine leaves the tag's sprites undrawn instead of drawing them from their
// own files for a few frames; every way out of the load ends that.
struct LoadingMark {
    explicit LoadingMark(std::string t) : tag(std::move(t)) {
        engine::SpriteAtlasManager::SetLoading(tag, true);
    }
    ~LoadingMark() { engine::SpriteAtlasManager::SetLoading(tag, false); }
    // Copying is barred because the destructor of a copy would end the mark while the load still
    // runs.
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;
    std::string tag;
};
}  // namespace

// The tag is taken by value so that the coroutine frame owns it; a reference could dangle once the
// caller returns at the first wait.
engine::Routine SpriteAtlasVersionHandler::LoadAtlas(std::string atlasTag) {
    if (!QualityManager_) {
        DDebug::LogError("SpriteAtlasVersionHandler has no QualityManager; the atlas " + atlasTag +
                         " is not loaded");
        co_return;
    }
    const std::optional<std::string> path = QualityManager_->GetAtlasPath(atlasTag);
    const std::string postfix = QualityManager_->GetAtlasPostfix(atlasTag);
    // The postfix picks the variant in both the file name and the asset name. With path "ui/menu",
    // postfix "_hd" and tag "Menu", the file ends in "/ui/menu_hd" and the asset is "Menu_hd".
    const std::string file = engine::Application::streamingAssetsPath() + "/" + path.value_or("") + postfix;
    // Held by pointer so that it can be ended before the last wait; an early return ends it
    // through the destructor.
    auto loading = std::make_unique<LoadingMark>(atlasTag);
    auto bundleLoad = engine::AssetBundle::LoadFromFileAsync(file);
    // Raw pointers in the conditions: the requests live in this frame, and GCC 12 destroys a lambda
    // temporary inside co_await twice, which a captured shared_ptr does not survive.
    co_await engine::WaitUntil([load = bundleLoad.get()] { return load->isDone(); });
    const std::shared_ptr<engine::AssetBundle> bundle = bundleLoad->assetBundle;
    if (!bundle) co_return;  // the requests of this tag stay unanswered

    auto atlasLoad = bundle->LoadAssetAsync(atlasTag + postfix);
    co_await engine::WaitUntil([load = atlasLoad.get()] { return load->isDone(); });
    const std::shared_ptr<engine::SpriteAtlas> atlas = atlasLoad->asset;

    FinishedLoadedAtlases_.push_back(atlasTag);
    // Stored even when callbacks are already queued, so the next request with an atlas callback
    // after this load still gets the atlas.
    PreloadedAtlasesAwaiting_[atlasTag] = atlas;
    // Taken out before the calls: a callback may request again and must find the lists as they end.
    auto engineCallbacks = std::move(EngineCallbacksAfterLoad_[atlasTag]);
    EngineCallbacksAfterLoad_.erase(atlasTag);
    for (auto& cb : engineCallbacks) cb(atlas);
    auto customCallbacks = std::move(CustomCallbacksAfterLoad_[atlasTag]);
    CustomCallbacksAfterLoad_.erase(atlasTag);
    for (auto& cb : customCallbacks) cb();
    // Ends the mark in the same frame as the callbacks, not after the extra frame waited below.
    loading.reset();

    co_await engine::NextFrame();
    bundle->Unload(false);
}
