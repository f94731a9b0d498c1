#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "shell/ChangingAssets.h"

class World;

// Small helpers the town-themed components share.
namespace TownLook {

// The town at that index of the café's towns catalogue (the game manager's, else the scene's), or
// null when the scene has no catalogue.
World* Town(int index);
// The sprite that town `index` puts on an object of kind `kind`, else `fallback` (no catalogue, no
// such look, or a look that is a template).
std::string Sprite(int index, ChangingAssets::type kind, const std::string& fallback);
// "RRGGBB" in upper case from 8-bit channels rounded to the nearest step; the alpha is left out.
std::string HexRGB(engine::Color c);
// Replaces every occurrence of `from`, left to right; replaced text is not searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace TownLook
