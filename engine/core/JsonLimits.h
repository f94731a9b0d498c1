#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bounds on JSON text read from outside the program. Our readers walk a document by recursion, so
// nesting beyond a depth would overflow the stack of the thread reading it, and a huge file would
// stall it: both are refused before parsing.
struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;
};

// Scenes, prefabs and assets: far deeper and larger than anything authored.
inline constexpr JsonLimits kContentJsonLimits{32u << 20, 256};
// The remote configuration: a flat object of a few hundred keys.
inline constexpr JsonLimits kRemoteJsonLimits{1u << 20, 64};

// Empty when `text` is within the limits, else what is wrong with it.
std::string CheckJsonLimits(std::string_view text, JsonLimits limits);

// Reads a whole file when it is no larger than `maxBytes`; false with a message otherwise (the
// file is not read at all when too large).
bool ReadFileWithin(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

}  // namespace engine
