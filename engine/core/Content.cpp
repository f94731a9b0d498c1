/*
 * Turns JSON documents into live objects, prefabs and data assets, checks them without running
 * their hooks, and copies object trees. ContentBuilder first creates the objects and components of
 * a document, then reads the fields, so a reference may point at an object written later, and
 * finally activates the roots or marks everything as an asset. ContentLibrary keeps finished
 * prefabs and assets by name and collects the errors, and Instantiate follows the same order for
 * copies: structure, fields, active flags, activation.
 */
#include "engine/core/Content.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Descriptor.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonLimits.h"

namespace engine {

namespace fs = std::filesystem;

// Returns a null value on failure, with the reason in `error` if one is given. Size and structure
// limits are checked on the text before it is parsed, so an excessive document is turned away
// before a tree is built from it.
nlohmann::json ReadJsonFile(const std::string& path, std::string* error) {
    std::string text, why;
    if (!ReadFileWithin(path, kContentJsonLimits.maxBytes, text, why) ||
        !(why = CheckJsonLimits(text, kContentJsonLimits)).empty()) {
        if (error) *error = why;
        return nullptr;
    }
    // The flags turn off exceptions, so bad input comes back as a discarded value, and let the
    // files contain comments.
    auto j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        if (error) *error = text.empty() ? "empty, not a JSON document" : "not valid JSON";
        return nullptr;
    }
    return j;
}

// Builds objects from a document in two phases: construct and wire everything, then (unless only
// checking) run the creation hooks in document order.
class ContentBuilder : public ReadContext {
  public:
    ContentBuilder(Engine& engine, ContentLibrary& library, std::string file)
        : engine_(engine), library_(library), file_(std::move(file)) {}

    std::vector<ContentError> errors;

    // Phase one: objects and components, no fields yet.
    GameObject* BuildObject(const nlohmann::json& j, GameObject* parent, const std::string& jpath) {
        // `path` is what Error() records as the place of a problem, so it is set before each part
        // is read, and set back after a part that moved it.
        path = jpath;
        if (!j.is_object()) {
            Error("an object must be a JSON object");
            return nullptr;
        }
        if (j.contains("prefab")) return Place(j, parent, jpath);
        static const std::set<std::string> keys = {"name",  "id",        "active",     "tag",
                                                   "layer", "transform", "components", "children"};
        // An unknown key is reported but does not stop the build, so one pass can collect many
        // mistakes.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!keys.count(it.key())) {
                path = jpath + "/" + it.key();
                Error("unknown key \"" + it.key() + "\" in an object");
            }
        path = jpath;
        std::string name = "GameObject";
        if (j.contains("name")) {
            if (j["name"].is_string())
                name = j["name"].get<std::string>();
            else
                Error("\"name\" must be a string");
        }
        GameObject* go = engine_.NewObject(name, true);
        created_.push_back(go);
        // Passing false keeps the local position, rotation and scale as written instead of
        // preserving the world position. An object without a parent becomes a root, which is where
        // Finish and FreeAll start.
        if (parent)
            go->transform().SetParent(&parent->transform(), false);
        else
            roots_.push_back(go);
        if (j.contains("id")) {
            if (!j["id"].is_string())
                Error("\"id\" must be a string");
            else if (!ids_.emplace(j["id"].get<std::string>(), go).second)
                Error("the id \"" + j["id"].get<std::string>() + "\" is used twice");
        }
        if (j.contains("active")) {
            bool a = true;
            path = jpath + "/active";
            FieldCodec<bool>::read(a, j["active"], *this);
            // Written straight to the field: this is the initial state, not a change that should
            // set off hooks on a half-built tree.
            go->activeSelf_ = a;
        }
        if (j.contains("tag")) {
            path = jpath + "/tag";
            FieldCodec<std::string>::read(go->tag_, j["tag"], *this);
        }
        if (j.contains("layer")) {
            path = jpath + "/layer";
            FieldCodec<int>::read(go->layer_, j["layer"], *this);
        }
        if (j.contains("transform")) ReadTransform(*go, j["transform"], jpath + "/transform");
        if (j.contains("components")) {
            const auto& comps = j["components"];
            if (!comps.is_array()) {
                path = jpath + "/components";
                Error("\"components\" must be an array");
            } else {
                // The index goes into the path, so an error reads like
                // "/objects/0/components/2/type".
                for (size_t i = 0; i < comps.size(); ++i)
                    BuildComponent(*go, comps[i], jpath + "/components/" + std::to_string(i));
            }
        }
        if (j.contains("children")) {
            const auto& kids = j["children"];
            if (!kids.is_array()) {
                path = jpath + "/children";
                Error("\"children\" must be an array");
            } else {
                for (size_t i = 0; i < kids.size(); ++i)
                    BuildObject(kids[i], go, jpath + "/children/" + std::to_string(i));
            }
        }
        return go;
    }

    // Phase one and a half: fields, now that every object of the document exists.
    void ReadAllFields() {
        // Each entry brings its own file and path, because fields from a placed prefab must be
        // reported against the prefab's file. The document's file is put back at the end.
        const std::string documentFile = file_;
        for (auto& p : pendingFields_) {
            Component* c = p.component.get();
            // The handle is empty if the component has gone since it was queued.
            if (!c) continue;
            file_ = p.file;
            path = p.path;
            c->type().ReadFields(static_cast<void*>(c), *p.fields, *this);
        }
        file_ = documentFile;
    }

    // Phase two.
    void Finish(bool asAsset, bool runHooks) {
        // The mark comes off the whole document before the first root is activated, so hooks do
        // not meet objects still under construction.
        for (auto& g : created_) {
            g->building_ = false;
            if (asAsset) {
                g->isAsset_ = true;
                g->scene_ = 0;
            }
        }
        if (asAsset) {
            // A prefab's root is taken off the engine's list of roots: it is a model to copy from,
            // not part of a scene.
            for (GameObject* r : roots_) engine_.SetRoot(r, false);
            return;
        }
        // A check stops here, with everything built and wired but nothing activated.
        if (!runHooks) return;
        // Hooks run by one root may destroy another, so the raw pointers are first turned into
        // handles and looked up again at each step.
        std::vector<Handle<GameObject>> roots(roots_.begin(), roots_.end());
        for (auto& h : roots)
            if (GameObject* g = h.get(); g && g->activeSelf()) engine_.ActivateTree(g);
    }

    // Destroys what was built, starting from the roots, and forgets the pointers, which are
    // invalid from then on.
    void FreeAll() {
        for (GameObject* r : roots_) engine_.DestroyNow(r);
        roots_.clear();
        created_.clear();
    }

    const std::vector<GameObject*>& roots() const { return roots_; }

    // Tells the forms of a reference apart by how they start: "prefab:name" loads a prefab, "#id"
    // looks up an id of this document, and the rest is a path of object names, with or without a
    // leading slash. Paths and ids need the complete tree, which is why fields wait for
    // ReadAllFields. A failure is reported and gives null.
    GameObject* ResolveObject(const std::string& ref) override {
        if (ref.rfind("prefab:", 0) == 0) {
            const std::string name = ref.substr(7);
            GameObject* p = library_.Prefab(name);
            if (!p && !library_.InCycle(name))  // a cycle is reported as one where it closes
                Error("no prefab \"" + name + "\" (" + library_.PrefabPath(name) + ")");
            return p;
        }
        if (ref.rfind("asset:", 0) == 0) {
            Error("\"" + ref + "\" is a data asset; the field wants an object");
            return nullptr;
        }
        if (!ref.empty() && ref[0] == '#') {
            auto it = ids_.find(ref.substr(1));
            if (it == ids_.end()) {
                Error("no object has the id \"" + ref.substr(1) + "\"");
                return nullptr;
            }
            return it->second;
        }
        std::string p = ref[0] == '/' ? ref.substr(1) : ref;
        // "/UI/Panel/Title" splits into the root name "UI" and "Panel/Title", which is looked up
        // below that root.
        const auto slash = p.find('/');
        const std::string first = p.substr(0, slash);
        // Roots may share a name: if the rest of the path is not found under one, the next root of
        // that name is tried. A bare name takes the first match.
        for (GameObject* r : roots_) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform().Find(p.substr(slash + 1))) return t->gameObject();
        }
        Error("no object at \"" + ref + "\"");
        return nullptr;
    }

    void Error(const std::string& message) override { errors.push_back({file_, path, message}); }

  private:
    // {"prefab": "name"} stands for the prefab's object written in its place: it is built with the
    // document that places it (its paths and ids are that document's, its hooks run in document
    // order), so a large scene can be split into files that are edited apart.
    GameObject* Place(const nlohmann::json& j, GameObject* parent, const std::string& jpath) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "prefab") {
                path = jpath + "/" + it.key();
                Error("a prefab placement takes only \"prefab\", not \"" + it.key() + "\"");
            }
        path = jpath + "/prefab";
        if (!j["prefab"].is_string()) {
            Error("\"prefab\" must be a prefab name");
            return nullptr;
        }
        const std::string name = j["prefab"].get<std::string>();
        const std::string file = library_.PrefabPath(name);
        // `placing_` is the chain of placements now open. A name already in it would recurse
        // without end, while placing the same prefab twice side by side is fine, because each name
        // is popped when its object is done.
        if (std::find(placing_.begin(), placing_.end(), name) != placing_.end()) {
            Error("the prefab \"" + name + "\" places itself");
            return nullptr;
        }
        std::string err;
        nlohmann::json doc = ReadJsonFile(file, &err);
        if (doc.is_null()) {
            Error("cannot place the prefab \"" + name + "\" (" + file + "): " + err);
            return nullptr;
        }
        // Remembered in normal form so that CheckAll can recognise the file and leave out a
        // separate check.
        library_.placed_.insert(fs::path(file).lexically_normal().string());
        placed_.push_back(std::move(doc));  // fields are read later, from this copy
        const std::string outerFile = file_;
        // While the prefab is built, errors and queued fields carry its file name, and paths start
        // again from its own top. Both are set back to the placing document afterwards.
        file_ = file;
        placing_.push_back(name);
        GameObject* go = BuildObject(placed_.back(), parent, "");
        placing_.pop_back();
        file_ = outerFile;
        path = jpath;
        return go;
    }

    void ReadTransform(GameObject& go, const nlohmann::json& j, const std::string& jpath) {
        path = jpath;
        if (!j.is_object()) return Error("\"transform\" must be an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            path = jpath + "/" + it.key();
            // Each key reads into a fresh vector and is applied at once; parts left out keep the
            // values the new transform came with.
            glm::vec3 v(0);
            if (it.key() == "position") {
                FieldCodec<glm::vec3>::read(v, it.value(), *this);
                go.transform().set_localPosition(v);
            } else if (it.key() == "rotation") {
                FieldCodec<glm::vec3>::read(v, it.value(), *this);
                go.transform().set_localEulerAngles(v);
            } else if (it.key() == "scale") {
                // Scale starts from 1, not 0, and also takes a single number for all three axes: 2
                // means (2, 2, 2).
                v = glm::vec3(1);
                if (it.value().is_number())
                    v = glm::vec3(it.value().get<float>());
                else
                    FieldCodec<glm::vec3>::read(v, it.value(), *this);
                go.transform().set_localScale(v);
            } else {
                Error("unknown key \"" + it.key() + "\" in a transform");
            }
        }
    }

    // Creates the component with its default values and queues its fields for later. A missing,
    // unknown or abstract type is reported and the component left out; an unknown key is reported
    // but the component is still made.
    void BuildComponent(GameObject& go, const nlohmann::json& j, const std::string& jpath) {
        path = jpath;
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            return Error("a component needs a \"type\"");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                path = jpath + "/" + it.key();
                Error("unknown key \"" + it.key() + "\" in a component");
            }
        path = jpath + "/type";
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isComponent()) return Error("unknown component type \"" + typeName + "\"");
        auto c = type->Create();
        if (!c) return Error("the component type \"" + typeName + "\" is abstract");
        Component* raw = c.get();
        if (j.contains("enabled")) {
            path = jpath + "/enabled";
            // Set directly, since set_enabled would announce a change to the engine for a
            // component that has no object yet.
            FieldCodec<bool>::read(raw->enabled_, j["enabled"], *this);
        }
        engine_.AdoptComponent(&go, std::move(c), false);
        // Only a pointer to the fields is kept, so the parsed document must stay alive and
        // unchanged until ReadAllFields has run.
        if (j.contains("fields")) pendingFields_.push_back({raw, &j["fields"], file_, jpath + "/fields"});
    }

    // A component's fields waiting for the second pass, with the file and path to blame for errors
    // in them.
    struct PendingFields {
        Handle<Component> component;
        const nlohmann::json* fields;
        std::string file;
        std::string path;
    };
    Engine& engine_;
    ContentLibrary& library_;
    std::string file_;
    std::vector<GameObject*> roots_;
    std::vector<Handle<GameObject>> created_;
    // Shared by the document and the prefabs placed in it, so an id has to be unique across all of
    // them.
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<PendingFields> pendingFields_;
    std::deque<nlohmann::json> placed_;  // documents of placed prefabs; a deque keeps them in place
    std::vector<std::string> placing_;   // prefabs being placed, to catch one placing itself
};

ContentLibrary::ContentLibrary(std::string contentDir) : dir_(std::move(contentDir)) {}
ContentLibrary::~ContentLibrary() = default;

// Expects a reference that starts with "asset:", whose 6 characters are cut off: "asset:ui/click"
// asks for "ui/click". A missing asset is also reported here, at the place that refers to it.
DataAsset* ReadContext::ResolveAsset(const std::string& ref) {
    const std::string name = ref.substr(6);  // after "asset:"
    auto& lib = Engine::Current().content();
    DataAsset* a = lib.Asset(name);
    if (!a) Error("no asset \"" + name + "\" (" + lib.AssetPath(name) + ")");
    return a;
}

DataAsset* ReadContext::InlineAsset(const nlohmann::json& j) {
    return Engine::Current().content().MakeInlineAsset(j, *this);
}

// Makes a new asset on each call, owned by the library and not findable by name. Errors go to the
// caller's context, so they point into the document the asset is written in.
DataAsset* ContentLibrary::MakeInlineAsset(const nlohmann::json& j, ReadContext& ctx) {
    if (!j.contains("type") || !j["type"].is_string()) {
        ctx.Error("an asset written in place needs a \"type\"");
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            ctx.Error("unknown key \"" + it.key() + "\" in an asset");
            return nullptr;
        }
    const TypeInfo* type = TypeRegistry::Find(j["type"].get<std::string>());
    if (!type || !type->isAsset()) {
        ctx.Error("unknown asset type \"" + j["type"].get<std::string>() + "\"");
        return nullptr;
    }
    auto asset = type->CreateAsset();
    if (!asset) {
        ctx.Error("the asset type \"" + type->name() + "\" is abstract");
        return nullptr;
    }
    DataAsset* raw = asset.get();
    raw->name_ = "(in place)";
    // Stored before the fields are read, since these may hold further assets in place that are
    // added to the same list.
    inlineAssets_.push_back(std::move(asset));
    if (j.contains("fields")) {
        // The path is extended for errors inside the fields, then restored so that the caller goes
        // on reporting at its own place.
        const std::string base = ctx.path;
        ctx.path = base + "/fields";
        type->ReadFields(static_cast<void*>(raw), j["fields"], ctx);
        ctx.path = base;
    }
    raw->OnEnable();
    return raw;
}

namespace {
// Reads one data asset's fields: it may name other assets and prefabs, not scene objects.
class AssetReader : public ReadContext {
  public:
    AssetReader(ContentLibrary& lib, std::string file) : lib_(lib), file_(std::move(file)) {}
    std::vector<ContentError> errors;
    GameObject* ResolveObject(const std::string& ref) override {
        if (ref.rfind("prefab:", 0) == 0) {
            GameObject* p = lib_.Prefab(ref.substr(7));
            if (!p) Error("no prefab \"" + ref.substr(7) + "\"");
            return p;
        }
        Error("a data asset can refer only to prefabs and assets, not to \"" + ref + "\"");
        return nullptr;
    }
    void Error(const std::string& message) override { errors.push_back({file_, path, message}); }

  private:
    ContentLibrary& lib_;
    std::string file_;
};
}  // namespace

std::string ContentLibrary::AssetPath(const std::string& name) const {
    return dir_ + "/assets/" + name + ".json";
}

// Loads an asset on first request and returns the stored one after that. Failures up to creation
// give null and are not remembered, so another request reads the file and reports again. Errors in
// the fields are recorded too, but the asset is kept and returned.
DataAsset* ContentLibrary::Asset(const std::string& name) {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second.get();
    const std::string file = AssetPath(name);
    std::string err;
    auto j = ReadJsonFile(file, &err);
    // Logs and records one error, and returns null so that each check can end the function in one
    // statement.
    auto fail = [&](const std::string& path, const std::string& message) -> DataAsset* {
        ContentError e{file, path, message};
        Log::Error("content: " + e.ToString());
        errors_.push_back(e);
        return nullptr;
    };
    if (j.is_null()) return fail("", err);
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return fail("", "an asset needs a \"type\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            return fail("/" + it.key(), "unknown key \"" + it.key() + "\" in an asset");
    const TypeInfo* type = TypeRegistry::Find(j["type"].get<std::string>());
    if (!type || !type->isAsset())
        return fail("/type", "unknown asset type \"" + j["type"].get<std::string>() + "\"");
    auto asset = type->CreateAsset();
    if (!asset) return fail("/type", "the asset type \"" + type->name() + "\" is abstract");
    asset->name_ = name;
    DataAsset* raw = asset.get();
    assets_[name] = std::move(asset);  // first, so assets that name each other resolve
    AssetReader reader(*this, file);
    if (j.contains("fields")) {
        reader.path = "/fields";
        type->ReadFields(static_cast<void*>(raw), j["fields"], reader);
    }
    for (auto& e : reader.errors) {
        Log::Error("content: " + e.ToString());
        errors_.push_back(e);
    }
    // Runs after the fields are in place. Where two assets name each other, though, the one loaded
    // second gets its OnEnable while the first is still reading its fields.
    raw->OnEnable();
    return raw;
}

// Errors are only appended to `errors_`, so those beyond the old count belong to this load,
// including ones from assets it pulled in. An asset loaded earlier adds nothing here.
std::vector<ContentError> ContentLibrary::CheckAsset(const std::string& name) {
    const size_t before = errors_.size();
    if (!assets_.count(name)) Asset(name);
    return std::vector<ContentError>(errors_.begin() + static_cast<long>(before), errors_.end());
}

std::string ContentLibrary::ScenePath(const std::string& name) const {
    return dir_ + "/scenes/" + name + ".json";
}
std::string ContentLibrary::PrefabPath(const std::string& name) const {
    return dir_ + "/prefabs/" + name + ".json";
}

// `errors` may be null when the caller wants just the names. A missing build.json is no error and
// gives an empty list.
std::vector<std::string> ContentLibrary::ReadBuildList(std::vector<ContentError>* errors) const {
    const std::string file = dir_ + "/scenes/build.json";
    std::vector<std::string> list;
    std::error_code ec;
    if (!fs::exists(file, ec)) return list;
    std::string err;
    auto j = ReadJsonFile(file, &err);
    if (j.is_null() || !j.contains("scenes") || !j["scenes"].is_array()) {
        if (errors) errors->push_back({file, "/scenes", err.empty() ? "needs \"scenes\": [names]" : err});
        return list;
    }
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& s = j["scenes"][i];
        if (!s.is_string()) {
            if (errors)
                errors->push_back({file, "/scenes/" + std::to_string(i), "a scene name must be a string"});
            continue;
        }
        list.push_back(s.get<std::string>());
        // The name stays in the list even if its scene file is missing; this adds a report and
        // removes nothing.
        if (errors && !fs::exists(ScenePath(list.back()), ec))
            errors->push_back(
                {file, "/scenes/" + std::to_string(i), "no scene file " + ScenePath(list.back())});
    }
    return list;
}

bool ContentLibrary::InCycle(const std::string& name) const {
    return cycles_.count(name) > 0;
}

// Returns the stored prefab or builds it, which can call back into this method when a field refers
// to another prefab. Errors inside the document do not discard the result: whatever root was built
// is stored and returned. A null root is stored too, but the next request builds again.
GameObject* ContentLibrary::Prefab(const std::string& name) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) {
        if (it->second && Handle<GameObject>(it->second)) return it->second;
    }
    // The name is still being built, so the references lead back to it. If a refers to b and b to
    // a, `building_` holds a, b and the message shows "a -> b -> a".
    if (auto at = std::find(building_.begin(), building_.end(), name); at != building_.end()) {
        std::string chain;
        for (auto it = at; it != building_.end(); ++it) chain += *it + " -> ";
        const ContentError e{PrefabPath(name), "", "prefab cycle: " + chain + name};
        Log::Error("content: " + e.ToString());
        errors_.push_back(e);
        cycles_.insert(name);
        return nullptr;
    }
    const std::string file = PrefabPath(name);
    std::string err;
    auto j = ReadJsonFile(file, &err);
    if (j.is_null()) {
        errors_.push_back({file, "", err});
        return nullptr;
    }
    // The name stays on the stack through ReadAllFields, as that is where references to other
    // prefabs are resolved and a cycle shows itself.
    building_.push_back(name);
    Engine& e = Engine::Current();
    ContentBuilder b(e, *this, file);
    GameObject* root = b.BuildObject(j, nullptr, "");
    b.ReadAllFields();
    // Marked as an asset and not activated: the creation hooks belong to the copies made from it.
    b.Finish(true, false);
    building_.pop_back();
    for (auto& er : b.errors) {
        Log::Error("content: " + er.ToString());
        errors_.push_back(er);
    }
    prefabs_[name] = root;
    return root;
}

// Builds a scene into the current engine. Only an unreadable file or a missing "objects" array
// prevents that; with other errors the scene still goes live and the result is false.
bool ContentLibrary::BuildScene(const std::string& name) {
    const std::string file = ScenePath(name);
    std::string err;
    auto j = ReadJsonFile(file, &err);
    if (j.is_null() || !j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        ContentError e{file, "", err.empty() ? "a scene needs \"objects\": [...]" : err};
        Log::Error("content: " + e.ToString());
        errors_.push_back(e);
        return false;
    }
    Engine& e = Engine::Current();
    ContentBuilder b(e, *this, file);
    const auto& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        b.BuildObject(objects[i], nullptr, "/objects/" + std::to_string(i));
    // Comes after the loop over the objects, so a field in the first one can refer to the last.
    b.ReadAllFields();
    // Errors are logged before Finish, ahead of anything the creation hooks may log or do.
    for (auto& er : b.errors) {
        Log::Error("content: " + er.ToString());
        errors_.push_back(er);
    }
    b.Finish(false, true);
    return b.errors.empty();
}

// Builds the document for real in the current engine, but without activation, then destroys it
// again. This finds the problems a load would find, such as unknown types and broken references,
// and also reports unknown keys at the top of a scene, which BuildScene ignores.
std::vector<ContentError> ContentLibrary::Check(const std::string& file, bool isScene) {
    std::string err;
    auto j = ReadJsonFile(file, &err);
    if (j.is_null()) return {{file, "", err}};
    Engine& e = Engine::Current();
    // Marks where the library's list stood, so that only errors added by this check are picked up
    // below.
    const size_t knownErrors = errors_.size();
    ContentBuilder b(e, *this, file);
    if (isScene) {
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            return {{file, "", "a scene needs \"objects\": [...]"}};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects")
                b.errors.push_back({file, "/" + it.key(), "unknown key \"" + it.key() + "\" in a scene"});
        const auto& objects = j["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            b.BuildObject(objects[i], nullptr, "/objects/" + std::to_string(i));
    } else {
        b.BuildObject(j, nullptr, "");
    }
    b.ReadAllFields();
    b.Finish(false, false);
    std::vector<ContentError> out = b.errors;
    // Problems of prefabs this document pulled in are reported with their own file.
    for (size_t i = knownErrors; i < errors_.size(); ++i) out.push_back(errors_[i]);
    // Without this the objects of a checked document would stay in the engine.
    b.FreeAll();
    return out;
}

// Checks the build list, then the scenes, prefabs and assets. Scenes must come before prefabs,
// because checking them fills `placed_`, which decides which prefabs are left out.
std::vector<ContentError> ContentLibrary::CheckAll() {
    std::vector<ContentError> all;
    ReadBuildList(&all);
    std::error_code ec;
    for (const char* kind : {"scenes", "prefabs", "assets"}) {
        const fs::path root = fs::path(dir_) / kind;
        if (!fs::exists(root, ec)) continue;
        std::vector<fs::path> files;
        for (auto& entry : fs::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting gives the same report on each run.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            if (std::string(kind) == "scenes" && f.filename() == "build.json") continue;
            if (std::string(kind) == "assets") {
                // The name is the path below the folder without its extension:
                // assets/ui/click.json becomes "ui/click", the form Asset() expects.
                std::string name = fs::relative(f, root, ec).replace_extension().generic_string();
                for (auto& e : CheckAsset(name)) all.push_back(e);
                continue;
            }
            // A prefab placed in a scene was checked there, where its paths resolve.
            if (std::string(kind) == "prefabs" && placed_.count(f.lexically_normal().string())) continue;
            for (auto& e : Check(f.string(), std::string(kind) == "scenes")) all.push_back(e);
        }
    }
    // A prefab pulled in by several documents reports once.
    std::vector<ContentError> unique;
    // Compares the full text of each error and keeps the first of equal ones, so the order of the
    // report is preserved.
    for (auto& e : all)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const ContentError& u) { return u.ToString() == e.ToString(); }))
            unique.push_back(e);
    return unique;
}

// ---- Instantiate ----

namespace {
// Connects originals with their copies. A reference into the copied tree is turned to the matching
// copy; one to an object outside it stays as it is, so a clone still points at the same outside
// object.
class SubtreeCopy : public CopyContext {
  public:
    std::unordered_map<const GameObject*, GameObject*> map;
    GameObject* Remap(GameObject* source) const override {
        auto it = map.find(source);
        return it == map.end() ? source : it->second;
    }
};

// First pass: objects, transforms and components with default fields. The map has to be complete
// before any field is copied, because a field may refer to an object that comes later in the tree.
GameObject* CopyTree(Engine& e, GameObject* src, SubtreeCopy& ctx, std::vector<GameObject*>& made) {
    GameObject* dst = e.NewObject(src->name(), true);
    made.push_back(dst);
    ctx.map[src] = dst;
    dst->set_tag(src->tag());
    dst->set_layer(src->layer());
    dst->transform().set_localPosition(src->transform().localPosition());
    dst->transform().set_localRotation(src->transform().localRotation());
    dst->transform().set_localScale(src->transform().localScale());
    for (Component* c : src->components()) {
        // Components and children about to be destroyed are left out; CopyFieldsTree has to leave
        // out the same ones.
        if (c->destroying()) continue;
        auto copy = c->type().Create();
        if (!copy) continue;
        copy->set_enabled(c->enabled());
        e.AdoptComponent(dst, std::move(copy), false);
    }
    for (Transform* child : src->transform().children()) {
        if (child->gameObject()->destroying()) continue;
        GameObject* kid = CopyTree(e, child->gameObject(), ctx, made);
        // The local values were copied above, and false keeps them unchanged under the new parent.
        kid->transform().SetParent(&dst->transform(), false);
    }
    return dst;
}

// Second pass: copies the fields, with references remapped through the finished map.
void CopyFieldsTree(GameObject* src, const SubtreeCopy& ctx) {
    GameObject* dst = ctx.map.at(src);
    size_t k = 0;
    for (Component* c : src->components()) {
        if (c->destroying()) continue;
        // `k` advances only for components that were copied. With A, B, C and B being destroyed,
        // the copy holds A and C, so C is matched with index 1.
        Component* d = dst->components()[k++];
        c->type().CopyFields(static_cast<void*>(d), static_cast<const void*>(c), ctx);
    }
    for (Transform* child : src->transform().children())
        if (!child->gameObject()->destroying()) CopyFieldsTree(child->gameObject(), ctx);
}
}  // namespace

// Copies an object with everything below it, from a prefab or a live object alike, and activates
// the copy before returning. A null original is logged and gives null. The original itself is not
// changed.
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate of a missing object");
        return nullptr;
    }
    Engine& e = Engine::Current();
    SubtreeCopy ctx;
    std::vector<GameObject*> made;
    GameObject* root = CopyTree(e, original, ctx, made);
    CopyFieldsTree(original, ctx);
    root->set_name(original->name() + "(Clone)");
    // Active flags last, so nothing activates half-copied.
    for (auto& [src, dst] : ctx.map) dst->activeSelf_ = src->activeSelf();
    // Attached once the copy has its local values; `worldPositionStays` then decides whether the
    // world position or the local values are kept under the new parent.
    if (parent) root->transform().SetParent(parent, worldPositionStays);
    std::vector<Handle<GameObject>> handles(made.begin(), made.end());
    for (auto& h : handles)
        if (GameObject* g = h.get()) {
            g->building_ = false;
            // With a parent the whole copy joins the parent's scene; without one it keeps the
            // scene it was created in.
            if (parent) g->scene_ = parent->gameObject()->scene();
        }
    // A copy of an inactive original is returned without being activated.
    if (root->activeSelf()) e.ActivateTree(root);
    return root;
}

}  // namespace engine
