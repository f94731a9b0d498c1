#pragma once
#include <string>
#include <vector>

namespace engine {

// Makes the atlas bundles of the build from the SVG sprites (AssetBundle reads them back):
//   <content>/settings/atlases.json  {"folder": "atlases",
//                                     "variants": [{"postfix": "_full", "scale": 1}, ...],
//                                     "atlases": {"props": ["sprites/props"], ...},
//                                     "exclude": ["sprites/props/backdrop.svg", ...]}
// gives, in <content>/bundles/ (the read-only data folder), one bundle per atlas and variant,
// <folder>/<tag><postfix> with its sheet <tag><postfix>.qoi and the atlas "<tag><postfix>" in it,
// and atlases.json, the packing the texture cache reads (tag -> sprite paths).
struct AtlasBuildResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> written;  // bundle files, relative to <content>/bundles
};
AtlasBuildResult BuildAtlasBundles(const std::string& contentDir);

}  // namespace engine
