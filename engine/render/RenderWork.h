#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Art still on its way: rasters being made on worker threads, textures being uploaded a band a
// frame. A loading screen stays up until none is left, so the frames after it find their art
// ready. Main thread only.
class RenderWork {
  public:
    static bool Pending() { return PendingCount() > 0; }
    static size_t PendingCount();

    // For the caches and drawers that do such work: each tells how much it still has.
    using Source = std::function<size_t()>;
    static int AddSource(Source source);
    static void RemoveSource(int id);
};

}  // namespace engine
