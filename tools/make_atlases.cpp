// Makes the sprite atlas bundles of every device tier: make_atlases <content folder>.
#include <cstdio>

#include "engine/render/AtlasPacker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_atlases <content folder>\n");
        return 2;
    }
    const engine::AtlasBuildResult r = engine::BuildAtlasBundles(argv[1]);
    if (!r.ok) {
        std::fprintf(stderr, "make_atlases: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("make_atlases: %zu bundles in %s/bundles\n", r.written.size(), argv[1]);
    return 0;
}
