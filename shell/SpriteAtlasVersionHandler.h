#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteAtlas.h"
#include "shell/QualityManager.h"

// A bundle's place and the atlas in it. Nothing reads it; kept as the authored record.
struct SpriteAtlasInBundle {
    ENGINE_RECORD_BODY(SpriteAtlasInBundle)
    std::string path;
    std::string atlasAssetName;
};

// Answers the engine's atlas requests with the variant of the device's tier, loaded from its bundle
// in the read-only data folder. One for the whole run: it survives scene loads, and a second one
// removes its own object.
class SpriteAtlasVersionHandler : public engine::Component {
    ENGINE_COMPONENT(SpriteAtlasVersionHandler)
  public:
    using AtlasCallback = std::function<void(std::shared_ptr<engine::SpriteAtlas>)>;
    using Callback = std::function<void()>;

    engine::AssetRef<::QualityManager> QualityManager_;

    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> PreloadedAtlasesAwaiting_;
    std::vector<std::string> StartedAtlases_;
    std::vector<std::string> FinishedLoadedAtlases_;
    std::map<std::string, std::vector<Callback>> CustomCallbacksAfterLoad_;
    std::map<std::string, std::vector<AtlasCallback>> EngineCallbacksAfterLoad_;

    static SpriteAtlasVersionHandler* Instance();

    // The engine's "atlas requested".
    void RequestAtlas(const std::string& atlasTag, AtlasCallback callback);
    static void PreloadAtlasStatic(const std::string& atlasTag, Callback customCallback);
    static void CustomLoadAtlasStatic(const std::string& atlasTag, AtlasCallback customCallbackWithAtlas);
    static void MarkAtlasAsUnloadedStatic(const std::string& atlasTag);
    void RequestAtlasUniversal(const std::string& atlasTag, AtlasCallback callback, Callback customCallback,
                               bool force = false);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine LoadAtlas(std::string atlasTag);
    void Store(const std::string& atlasTag, AtlasCallback callback, Callback customCallback);
    bool isInstance_ = false;
};
