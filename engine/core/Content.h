#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Transform;
class DataAsset;
class ReadContext;

// One problem found in authored content, with the file and the JSON pointer of the bad entry.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;
    std::string ToString() const { return file + ": " + (path.empty() ? "/" : path) + ": " + message; }
};

// Scenes and prefabs as JSON documents under the content folder:
//   content/scenes/build.json       {"scenes": ["Intro", "Main"]}  (build indices)
//   content/scenes/<Name>.json      {"objects": [object, ...]}
//   content/prefabs/<name>.json     object
//   content/assets/<name>.json      {"type": "<data asset type>", "fields": {...}}
// An object: {"name", "id"?, "active"?, "tag"?, "layer"?,
//             "transform"?: {"position", "rotation" (Euler degrees), "scale"},
//             "components"?: [{"type", "enabled"?, "fields"?}], "children"?: [object, ...]}
// References in fields: "path/from/a/root", "#id", "prefab:name" or "asset:name"; null or "" for none.
// An object written as {"prefab": "name"} is that prefab's object built in its place, as part of the
// document that places it: its paths and ids are the document's, and its hooks run in document order.
class ContentLibrary {
  public:
    explicit ContentLibrary(std::string contentDir);
    ~ContentLibrary();

    const std::string& dir() const { return dir_; }
    std::string ScenePath(const std::string& name) const;
    std::string PrefabPath(const std::string& name) const;

    // The template of a prefab (built once, never active); null and reported when it cannot be built.
    GameObject* Prefab(const std::string& name);
    // Whether the prefab was found to include itself (reported once, as a cycle).
    bool InCycle(const std::string& name) const;
    // A data asset of content/assets/<name>.json ({"type", "fields"}), loaded once; null and reported
    // when it cannot be loaded.
    DataAsset* Asset(const std::string& name);
    template <class T>
    T* AssetAs(const std::string& name) {
        return dynamic_cast<T*>(Asset(name));
    }
    std::string AssetPath(const std::string& name) const;
    // Builds an asset written in place inside another document, reading with that document's context.
    DataAsset* MakeInlineAsset(const nlohmann::json& j, ReadContext& ctx);

    // Builds a scene's objects into the active scene and activates them (Awake, OnEnable).
    bool BuildScene(const std::string& name);

    // Builds a document without running any hook and lists every problem. The objects are then freed.
    std::vector<ContentError> Check(const std::string& file, bool isScene);
    // Every scene and prefab under the content folder.
    std::vector<ContentError> CheckAll();

    std::vector<std::string> ReadBuildList(std::vector<ContentError>* errors = nullptr) const;
    const std::vector<ContentError>& errors() const { return errors_; }

  private:
    std::string dir_;
    std::map<std::string, GameObject*> prefabs_;  // templates, owned by the engine
    std::map<std::string, std::unique_ptr<DataAsset>> assets_;
    std::vector<std::unique_ptr<DataAsset>> inlineAssets_;
    std::vector<ContentError> CheckAsset(const std::string& name);
    std::vector<std::string> building_;  // prefabs being built, to catch cycles
    std::set<std::string> cycles_;       // prefabs found to include themselves
    std::set<std::string> placed_;       // files of prefabs placed in documents, checked with them
    std::vector<ContentError> errors_;   // every problem met while playing
    friend class ContentBuilder;
};

// Reads a JSON file; on failure returns a null json and fills `error`.
nlohmann::json ReadJsonFile(const std::string& path, std::string* error);

}  // namespace engine
