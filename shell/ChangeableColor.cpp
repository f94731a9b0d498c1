/*
 * Paints one theme colour of a town onto whichever targets have been assigned. Run only starts a
 * routine, and that routine waits for CaffeeReferences before it asks for the town, so the colour
 * belongs to the town that applies when the wait ends, not when Run was called. A separate manager
 * turns its authored list of named colours into a map when it awakes.
 */
#include "shell/ChangeableColor.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/map/MapCityPopup.h"
#include "features/towns/MapCityPOF.h"
#include "features/towns/PathOfFame.h"
#include "features/towns/World.h"
#include "foundation/CaffeeReferences.h"
#include "shell/TownLook.h"

ENGINE_DESCRIBE(ChangeableColor, engine::Component, ENGINE_FIELD(NameOfVariableColor), ENGINE_FIELD(Image_),
                ENGINE_FIELD(Sprite_), ENGINE_FIELD(FontColor_), ENGINE_FIELD(Outlines_),
                ENGINE_FIELD(Shadows_), ENGINE_METHOD(Run))
ENGINE_DESCRIBE_RECORD(ColorString, ENGINE_FIELD(Name), ENGINE_FIELD(Colors))
ENGINE_DESCRIBE(ChangeableColorManager, engine::Component, ENGINE_FIELD(col))

void ChangeableColor::Run() {
    StartCoroutine(Recolour());
}

void ChangeableColor::RunAll(engine::GameObject* root) {
    if (!root) return;
    for (ChangeableColor* c : root->GetComponentsInChildren<ChangeableColor>()) c->Run();
}

int ChangeableColor::PickedTown() {
    // The order decides: a started path of fame wins even while the map shows, and the current
    // café is used when neither applies or there is no game manager.
    if (PathOfFame::isPOFStarted_()) return MapCityPOF::PickedTown();
    auto* gm = Hollowbean::GameManager::Instance();
    if (gm && gm->IsMap()) return MapCityPopup::PickedTown();
    return Hollowbean::GameProgress::CurrentCafe();
}

engine::Routine ChangeableColor::Recolour() {
    co_await engine::WaitUntil([] { return CaffeeReferences::Instance() != nullptr; });
    // With no town found the targets are still painted, in white, rather than left as they were.
    engine::Color colour = engine::Color::White();
    if (const World* world = TownLook::Town(PickedTown())) {
        if (NameOfVariableColor == "ribbon_mask")
            colour = world->RibbonMask();
        else if (NameOfVariableColor == "marked text")
            colour = world->MarkedText();
        else if (NameOfVariableColor == "ribbon_shadows")
            colour = world->RibbonShadows();
    }
    if (auto* image = Image_.get()) image->color = colour;
    if (auto* sprite = Sprite_.get()) sprite->color = colour;
    if (auto* text = FontColor_.get()) text->color = colour;
    if (auto* outline = Outlines_.get())
        for (auto* o : outline->gameObject()->GetComponents<engine::ui::Outline>()) o->effectColor = colour;
    if (auto* shadow = Shadows_.get())
        for (auto* s : shadow->gameObject()->GetComponents<engine::ui::Shadow>()) s->effectColor = colour;
}

void ChangeableColorManager::Awake() {
    // Emptied first so that a repeated call keeps no old names; of two entries with the same name
    // the later one wins.
    ColorsImage_.clear();
    for (const auto& entry : col) ColorsImage_[entry.Name] = entry.Colors;
}
