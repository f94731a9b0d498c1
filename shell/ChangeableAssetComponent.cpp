/*
 * Gives images and sprite renderers the sprite of a town, looked up in a table held in process
 * state. The manager copies its own table there at Start and before each re-dress, and components
 * read it after a short delay. Each component also registers itself on Awake, and LoadForAll walks
 * that list, while LoadForAllStatic searches the hierarchy instead. The table must be published
 * before a component's delay ends, or the component shows its old sprite.
 */
#include "shell/ChangeableAssetComponent.h"

#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

ENGINE_DESCRIBE_RECORD(ChangeableAssetWorld, ENGINE_FIELD(Elements))
ENGINE_DESCRIBE_RECORD(ChangeableAssetCompLister, ENGINE_FIELD(name), ENGINE_FIELD(world))
ENGINE_DESCRIBE(ChangeableAssetComponent, engine::Component, ENGINE_FIELD(Type_), ENGINE_FIELD(SubType_),
                ENGINE_METHOD(ChangeComponents))
ENGINE_DESCRIBE(ChangeableAssetComponentManager, engine::Component, ENGINE_FIELD(Types_),
                ENGINE_METHOD(LoadForAll), ENGINE_METHOD(LoadForAllStatic))

namespace {
struct SpriteTableStatics {
    std::vector<ChangeableAssetCompLister> types;
    std::vector<engine::Handle<ChangeableAssetComponent>> assets;
};
SpriteTableStatics& T() {
    return engine::ProcessState::Get<SpriteTableStatics>();
}
}  // namespace

std::vector<ChangeableAssetCompLister>& ChangeableAssetComponentManager::Types() {
    return T().types;
}
std::vector<engine::Handle<ChangeableAssetComponent>>& ChangeableAssetComponentManager::Assets_() {
    return T().assets;
}

void ChangeableAssetComponent::Awake() {
    AddToStaticClist();
}
void ChangeableAssetComponent::AddToStaticClist() {
    ChangeableAssetComponentManager::Assets_().push_back(this);
}
void ChangeableAssetComponent::OnEnable() {
    ChangeComponents(-1);
}

// Both kinds of renderer are looked up, and one that is absent is skipped. The object itself stays
// active, so only the picture disappears while the coroutine waits.
void ChangeableAssetComponent::ChangeComponents(int worldId) {
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>()) image->set_enabled(false);
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->set_enabled(false);
    StartCoroutine(ShowLater(worldId));
}

engine::Routine ChangeableAssetComponent::ShowLater(int worldId) {
    co_await engine::WaitForSeconds(0.2f);
    // Resolved after the wait, so a change of café within the 0.2 s is taken into account.
    const int town = worldId == -1 ? Hollowbean::GameProgress::CurrentCafe() : worldId;
    // A missing row, town or sprite leaves the old sprite showing.
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>()) {
        // Enabled whether or not a sprite is found, otherwise a gap in the table would leave the
        // object hidden.
        image->set_enabled(true);
        if (const std::string* s = SpriteFor(town)) image->sprite = *s;
    }
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        sprite->set_enabled(true);
        if (const std::string* s = SpriteFor(town)) sprite->sprite = *s;
    }
}

// Kinds and sub-types count from 1 and towns from 0: Bar (3) with sub-type B (2) in town 0 reads
// types[2].world[0].Elements[1]. None becomes -1 and gives null. The pointer leads into the shared
// table, so copy the string before SetValues can replace it.
const std::string* ChangeableAssetComponent::SpriteFor(int town) const {
    const auto& types = ChangeableAssetComponentManager::Types();
    const int row = static_cast<int>(Type_) - 1;
    const int element = static_cast<int>(SubType_) - 1;
    if (row < 0 || row >= static_cast<int>(types.size())) return nullptr;
    const auto& worlds = types[row].world;
    if (town < 0 || town >= static_cast<int>(worlds.size())) return nullptr;
    const auto& elements = worlds[town].Elements;
    if (element < 0 || element >= static_cast<int>(elements.size())) return nullptr;
    return &elements[element];
}

void ChangeableAssetComponentManager::Start() {
    SetValues();
}
// Replaces the whole shared table with a copy, so the manager that ran last decides what all
// components see. Later edits to Types_ show only after another call.
void ChangeableAssetComponentManager::SetValues() {
    Types() = Types_;
}

void ChangeableAssetComponentManager::LoadForAll(int worldid) {
    SetValues();
    const auto components = Assets_();  // copied: a re-dress may create components
    for (const auto& h : components)
        // An inactive one takes its look when it is next enabled.
        if (ChangeableAssetComponent* c = h.get(); c && c->gameObject()->activeInHierarchy())
            c->ChangeComponents(worldid);
}

void ChangeableAssetComponentManager::LoadForAllStatic(int worldid) {
    SetValues();
    engine::Transform* parent = transform().parent();
    // Without a parent there is nothing to search, but the table has already been published.
    if (!parent) return;
    for (ChangeableAssetComponent* c :
         parent->gameObject()->GetComponentsInChildren<ChangeableAssetComponent>())
        c->ChangeComponents(worldid);
}
