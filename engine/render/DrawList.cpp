/*
 * Collects a frame's draw commands and puts them in draw order. The typed Add overloads wrap their
 * argument in a DrawCommand and pass it to the last overload, which checks triangle lists and
 * replaces NaN depths before storing it. Add only appends, so Sort has to run after the last one.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void DrawList::Add(const SortKey& key, QuadCommand quad, std::optional<Rect> clip) {
    Add(DrawCommand{key, clip, std::move(quad)});
}

void DrawList::Add(const SortKey& key, TrianglesCommand triangles, std::optional<Rect> clip) {
    Add(DrawCommand{key, clip, std::move(triangles)});
}

void DrawList::Add(const SortKey& key, FilledRectCommand rect, std::optional<Rect> clip) {
    Add(DrawCommand{key, clip, rect});
}

void DrawList::Add(const SortKey& key, TextCommand text, std::optional<Rect> clip) {
    Add(DrawCommand{key, clip, std::move(text)});
}

void DrawList::Add(DrawCommand command) {
    if (const auto* triangles = std::get_if<TrianglesCommand>(&command.what)) {
        const bool indexed = !triangles->indices.empty();
        // The list that is walked in threes is the one that counts: 4 vertices with 6 indices
        // pass, 4 vertices alone do not.
        const size_t count = indexed ? triangles->indices.size() : triangles->vertices.size();
        if (count % 3 != 0)
            Fatal("a triangle list needs a multiple of 3 " + std::string(indexed ? "indices" : "vertices") +
                  ", got " + std::to_string(count));
        for (int i : triangles->indices)
            if (i < 0 || static_cast<size_t>(i) >= triangles->vertices.size())
                Fatal("a triangle list index " + std::to_string(i) + " is outside its " +
                      std::to_string(triangles->vertices.size()) + " vertices");
    }
    // A NaN would break the sort's ordering; it comes from a bad division upstream, so say so once
    // and draw the thing at depth 0 rather than lose the frame.
    if (std::isnan(command.key.depth)) {
        // Shared by all lists for the life of the process, so a NaN that comes back every frame
        // doesn't flood the log.
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Error("a draw command came with a NaN depth; drawing it at depth 0");
        }
        command.key.depth = 0;
    }
    commands_.push_back(std::move(command));
}

void DrawList::Sort() {
    // Depth compares the other way round from layer and order: of depths 9 and 5 in one layer and
    // order, 9 is drawn first.
    std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        return a.key.depth > b.key.depth;
    });
}

}  // namespace engine
