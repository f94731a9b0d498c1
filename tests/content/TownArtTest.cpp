// The towns' looks: every sprite a town names must load as real art that fits where the neutral art sat.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "../engine/render/RenderTestSupport.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SpriteRenderer.h"
#include "features/towns/World.h"

namespace {

// Takes a path relative to the content folder, as the sprites are named, and returns the file's
// whole text. A file that cannot be opened gives an empty string, not an error, so the caller
// relies on the placeholder check to notice it.
std::string FileText(const std::string& contentPath) {
    std::ifstream in(std::string(CAFE_CONTENT_DIR) + "/" + contentPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What each look stands in for: the neutral sprite whose box it must keep.
const std::map<std::string, std::string> kBaseOf = {
    {"room.svg", "sprites/floor/room.svg"},
    {"table.svg", "sprites/floor/table_round.svg"},
    {"chair.svg", "sprites/floor/chair_left.svg"},
    {"bar.svg", "sprites/floor/bar_counter.svg"},
    {"cup_full.svg", "sprites/floor/cup_full.svg"},
    {"cup_tray.svg", "sprites/floor/cup_tray.svg"},
    {"coin_stack.svg", "sprites/floor/coin_stack.svg"},
    {"cake_shop.svg", "sprites/daily/cake_shop.svg"},
    {"cake_shop_baker.svg", "sprites/daily/cake_shop_baker.svg"},
    {"coffee_to_go.svg", "sprites/daily/coffee_to_go.svg"},
    {"ctg_cup.svg", "sprites/daily/ctg_cup.svg"},
};

// For each town this gathers 28 paths, 16 from the town's own getters and one for each of the 12
// types, then loads them all through one cache. Sizes are compared inside the loop; whether the
// towns differ can only be judged after the last one, from the texts gathered on the way.
TEST(TownArt, EveryTownNamesItsOwnDrawnArtForEveryLook) {
    // Declared before the engine, so errors logged while it starts are captured as well.
    render_test::LogCapture log;
    engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
    auto* all = e.content().AssetAs<AllWorlds>("worlds/all");
    ASSERT_NE(all, nullptr);
    engine::RenderResources resources;
    engine::TextureCache& cache = resources.textures();
    // The key is the bare file name, so towns must use the same name for the same kind of look.
    std::map<std::string, std::set<std::string>> textsOfKind;  // a kind's file text in each town
    const int types[] = {1,  2,  5,  6,  7,  11,
                         12, 13, 14, 15, 16, 17};  // the ChangingAssets types the café dresses
    // The same 7 is expected of each kind's set at the end; a new town changes both numbers.
    ASSERT_EQ(all->Worlds_.size(), 7u);
    for (const auto& ref : all->Worlds_) {
        const World& w = *ref;
        SCOPED_TRACE(w.WorldName_);
        std::vector<std::string> files = {w.SmallAvatarUpgraded(),
                                          w.BigAvatarUpgraded(),
                                          w.MenuAvatarUpgraded(),
                                          w.Coin(),
                                          w.Coin2d(),
                                          w.Coin2dGrey(),
                                          w.CoinStack(),
                                          w.CoinMaterial(),
                                          w.BigAvatar(),
                                          w.SmallAvatar(),
                                          w.SmallLockedAvatar(),
                                          w.MenuAvatar(),
                                          w.BarSprite(),
                                          w.VIPAvatar(),
                                          w.Flag(),
                                          w.MapButtonImage()};
        for (int t : types) {
            const ChangingAssets* entry = w.GetChangeableAsset(t);
            ASSERT_NE(entry, nullptr)
                << "no look of type " << ChangingAssets::TypeName(static_cast<ChangingAssets::type>(t));
            const ChangeableAsset& a = entry->Asset();
            // A look is either a template object, whose sprite renderer names the file, or a plain
            // sprite path. Both end up in the same list and get the same checks.
            if (entry->GetChangeType() == ChangingAssets::changeType::SceneObject) {
                ASSERT_TRUE(a.AssetObject) << "a template to place";
                auto* sprite = a.AssetObject->GetComponent<engine::SpriteRenderer>();
                ASSERT_NE(sprite, nullptr);
                files.push_back(sprite->sprite);
            } else {
                files.push_back(a.AssetObjectSprite);
            }
        }
        for (const std::string& path : files) {
            ASSERT_FALSE(path.empty());
            const engine::TextureId id = cache.Load(path);
            const engine::TextureCache::Info* info = cache.Find(id);
            ASSERT_NE(info, nullptr) << path;
            EXPECT_FALSE(info->placeholder) << path << " is missing or broken";
            // Copied now, since loading the base sprite below can move the cache's slots and leave
            // info pointing at the wrong place.
            const glm::vec2 size = info->authoredSize;
            // "sprites/floor/room.svg" gives "room.svg". Without a slash rfind returns npos, and
            // npos + 1 wraps to 0, which keeps the whole path.
            const std::string file = path.substr(path.rfind('/') + 1);
            // Files without a neutral counterpart, such as a kind not listed in the map, skip the
            // size check.
            if (auto base = kBaseOf.find(file); base != kBaseOf.end()) {
                const engine::TextureCache::Info* b = cache.Find(cache.Load(base->second));
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(size, b->authoredSize) << path << " must fit where " << base->second << " sat";
            }
            // The SVG source is compared, not the pixels, so two files that differ only in spacing
            // count as different.
            textsOfKind[file].insert(FileText(path));
        }
    }
    // A set keeps equal texts once: if two of seven towns share a drawing, six remain and the kind
    // is named in the failure.
    for (const auto& [kind, texts] : textsOfKind)
        EXPECT_EQ(texts.size(), 7u) << "every town draws its own " << kind;
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
