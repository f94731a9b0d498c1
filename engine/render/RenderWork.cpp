#include "engine/render/RenderWork.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The live caches and drawers, not process state: each leaves the list when it goes.
struct Sources {
    std::vector<std::pair<int, RenderWork::Source>> list;
    int next = 1;
};
Sources& S() {
    static Sources sources;
    return sources;
}

}  // namespace

size_t RenderWork::PendingCount() {
    size_t n = 0;
    for (const auto& [id, source] : S().list) n += source();
    return n;
}

int RenderWork::AddSource(Source source) {
    const int id = S().next++;
    S().list.emplace_back(id, std::move(source));
    return id;
}

void RenderWork::RemoveSource(int id) {
    std::erase_if(S().list, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
