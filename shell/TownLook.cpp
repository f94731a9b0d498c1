/*
 * Looks up a town and its themed sprites with fallbacks for whatever is absent, and offers two
 * text helpers that work on their arguments alone.
 */
#include "shell/TownLook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cafe/GameManager.h"
#include "engine/core/Engine.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"

namespace TownLook {

World* Town(int index) {
    Hollowbean::WorldsManager* worlds = nullptr;
    if (auto* gm = Hollowbean::GameManager::Instance()) worlds = gm->WorldsManager();
    // The scene search is a second choice, for when there is no game manager or it has no
    // catalogue yet.
    if (!worlds) worlds = engine::FindObjectOfType<Hollowbean::WorldsManager>();
    if (!worlds || !worlds->AllWorlds()) return nullptr;
    return worlds->GetWorld(index);
}

std::string Sprite(int index, ChangingAssets::type kind, const std::string& fallback) {
    const World* world = Town(index);
    const ChangingAssets* look = world ? world->GetChangeableAsset(static_cast<int>(kind)) : nullptr;
    // An empty sprite name counts as no look, so the caller's fallback is used.
    if (!look || look->Asset().AssetObjectSprite.empty()) return fallback;
    return look->Asset().AssetObjectSprite;
}

std::string HexRGB(engine::Color c) {
    // Clamping keeps each channel within two hex digits. For example, 0.5 gives 127.5, which
    // rounds to 128 and prints as "80".
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char out[8];
    std::snprintf(out, sizeof out, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;  // nothing to find; replacing "" would never end
    // Searching resumes behind the inserted text, so the loop ends even if `to` contains `from`:
    // turning "a" into "aa" in "ba" continues at index 3.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace TownLook
