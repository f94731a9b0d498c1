/*
 * Picks the device's memory tier and answers which postfix and bundle path an atlas uses. The
 * postfix depends on the tier, which CurrentSetting chooses once and caches; the paths come
 * straight from the two tables and need no tier.
 */
#include "shell/QualityManager.h"

#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"

ENGINE_DESCRIBE_RECORD(DeviceQualitySettings, ENGINE_FIELD(MinimumDeviceMemory),
                       ENGINE_FIELD(AtlasVariantPostfixPerAtlas), ENGINE_FIELD(DefaultPostfix))

ENGINE_DESCRIBE_ASSET(QualityManager, engine::DataAsset, ENGINE_FIELD(ForceLow_),
                      ENGINE_FIELD(DeviceQualitySettings_), ENGINE_FIELD(BundleVariantsPaths_),
                      ENGINE_FIELD(ManualBundleVariantsPaths_))

std::string DeviceQualitySettings::GetAtlasVariantPosftix(const std::string& atlas) const {
    // An atlas listed with an empty postfix keeps it; the default serves only unlisted atlases.
    auto it = AtlasVariantPostfixPerAtlas.find(atlas);
    return it == AtlasVariantPostfixPerAtlas.end() ? DefaultPostfix : it->second;
}

const DeviceQualitySettings& QualityManager::CurrentSetting() {
    if (CurrentSetting_) return *CurrentSetting_;
    if (DeviceQualitySettings_.empty()) {
        // Nothing to choose from: every atlas gets the bare path, which names no variant.
        engine::Log::Error("QualityManager " + name() +
                           " has no device tiers; loading atlases without a postfix");
        // Caching the empty tier also means the error is logged once, not on every query.
        CurrentSetting_ = ::DeviceQualitySettings{};
        return *CurrentSetting_;
    }
    // The list runs from largest memory to smallest, so the last tier is the lowest.
    if (ForceLow_) {
        CurrentSetting_ = DeviceQualitySettings_.back();
        return *CurrentSetting_;
    }
    const int memory = engine::SystemInfo::systemMemorySize();
    // The first match wins, which relies on the descending order. With minimums 3000, 1500 and 0,
    // a device of 2048 gets the 1500 tier; one of exactly 3000 does too, as the comparison is
    // strict.
    for (const auto& tier : DeviceQualitySettings_)
        if (tier.MinimumDeviceMemory < memory) {
            CurrentSetting_ = tier;
            return *CurrentSetting_;
        }
    // Reached when the device exceeds no minimum at all.
    CurrentSetting_ = DeviceQualitySettings_.back();
    return *CurrentSetting_;
}

std::string QualityManager::GetAtlasPostfix(const std::string& atlasName) {
    return CurrentSetting().GetAtlasVariantPosftix(atlasName);
}

// The bundled table takes precedence for a tag listed in both; a tag in neither gives nullopt.
std::optional<std::string> QualityManager::GetAtlasPath(const std::string& atlasName) const {
    if (auto it = BundleVariantsPaths_.find(atlasName); it != BundleVariantsPaths_.end()) return it->second;
    if (auto it = ManualBundleVariantsPaths_.find(atlasName); it != ManualBundleVariantsPaths_.end())
        return it->second;
    return std::nullopt;
}

bool QualityManager::ShouldAtlasBeLoadedManually(const std::string& atlasName) const {
    return ManualBundleVariantsPaths_.count(atlasName) > 0;
}

bool QualityManager::ShouldClearBundledAtlases() {
    // Called for its side effect: the tier is fixed from here on.
    CurrentSetting();
    return true;
}
