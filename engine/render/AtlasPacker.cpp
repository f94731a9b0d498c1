/*
 * Turns the SVG sprites of the content folder into packed sheets, each with a JSON bundle saying
 * where its sprites sit. For each configured atlas it reads the sources once and settles their
 * authored sizes; then, for each variant, it rasterises them on several threads, packs them on one
 * sheet and writes the sheet and its bundle. The list of sprites per atlas is written last. A
 * reported error ends the build at once, and bundles written before it stay on disk.
 */
#include "engine/render/AtlasPacker.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/render/detail/SdlPixels.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kPadding = 2;  // transparent pixels between sprites
// Caps the width that Pack chooses; the height follows from the packing.
constexpr int kMaxSheet = 4096;

// One sprite of one variant: the rasterising step fills everything but the position, which Pack
// sets.
struct Sprite {
    std::string path;  // content path
    // In SVG units, before the variant's scale; the bundle's rect is in raster pixels instead.
    float authoredW = 0, authoredH = 0;
    Image pixels;
    int x = 0, y = 0;
};

bool ReadAll(const fs::path& p, std::vector<uint8_t>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A width of 0 asks for the size the file itself gives. Returns null on failure; otherwise the
// caller frees the surface.
SDL_Surface* LoadSvg(const std::vector<uint8_t>& bytes, int w, int h) {
    // The stream reads the vector in place, so closing it leaves the bytes alone.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = w == 0 ? IMG_LoadSVG_RW(rw) : IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Writes through a temporary name, so a reader (or a second build) never sees half a file.
bool WriteAtomically(const fs::path& p, const std::string& text) {
    // The process id keeps two builds off the same temporary file, and staying in the target's
    // folder lets the rename replace the target in one step.
    const fs::path tmp = p.string() + ".tmp" + std::to_string(getpid());
    {
        // The inner scope closes the stream before the rename, which could otherwise publish a
        // file whose text is still in the buffer.
        std::ofstream out(tmp, std::ios::binary);
        if (!(out << text)) return false;
    }
    std::error_code ec;
    fs::rename(tmp, p, ec);
    return !ec;
}

// A skyline, tallest first: each sprite goes where it sits lowest, so small sprites fill the room
// beside a tall one. The sheet is never drawn as a texture (its sprites are cut out on load), so
// its size need not be a power of two.
Image Pack(std::vector<Sprite>& sprites) {
    // Equal heights are ordered by path, so the same sprites pack the same way every time.
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) {
        return a.pixels.height != b.pixels.height ? a.pixels.height > b.pixels.height : a.path < b.path;
    });
    double area = 0;
    int widest = 1;
    for (const Sprite& s : sprites) {
        area += double(s.pixels.width + kPadding) * (s.pixels.height + kPadding);
        widest = std::max(widest, s.pixels.width + kPadding);
    }
    // Aims at a roughly square sheet with 15% to spare, at least as wide as the widest padded
    // sprite: a padded area of 1000000 gives a width of 1150.
    const int width = std::min(std::max(widest, int(std::ceil(std::sqrt(area) * 1.15))), kMaxSheet);
    std::vector<int> skyline(size_t(width), 0);  // the lowest free row of each column
    int height = 1;
    for (Sprite& s : sprites) {
        const int w = std::min(s.pixels.width + kPadding, width);
        int bestX = 0, bestY = INT32_MAX;
        // A sprite rests on the highest column under it, and the strict comparison keeps the
        // leftmost of equal places. With a skyline of 10, 10, 0, 0 and w of 2, the tops are 10, 10
        // and 0, so it lands at x = 2.
        for (int x = 0; x + w <= width; ++x) {
            const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + w);
            if (y < bestY) bestY = y, bestX = x;
        }
        s.x = bestX;
        s.y = bestY;
        // Every column under the sprite rises to its bottom edge plus the padding, so any hollow
        // beneath it is closed to later sprites.
        std::fill(skyline.begin() + bestX, skyline.begin() + bestX + w, bestY + s.pixels.height + kPadding);
        height = std::max(height, bestY + s.pixels.height);
    }
    Image sheet = Image::Filled(width, height, {0, 0, 0, 0});
    for (const Sprite& s : sprites)
        for (int row = 0; row < s.pixels.height; ++row)
            std::memcpy(&sheet.pixels[(size_t(s.y + row) * sheet.width + s.x) * 4],
                        &s.pixels.pixels[size_t(row) * s.pixels.width * 4], size_t(s.pixels.width) * 4);
    return sheet;
}

}  // namespace

// ok is set only after the packing file is written. On an early return, error gives the reason and
// written lists the bundles finished so far.
AtlasBuildResult BuildAtlasBundles(const std::string& contentDir) {
    AtlasBuildResult r;
    IMG_Init(IMG_INIT_PNG);
    const fs::path content(contentDir);
    std::vector<uint8_t> configText;
    if (!ReadAll(content / "settings" / "atlases.json", configText)) {
        r.error = "no settings/atlases.json in " + contentDir;
        return r;
    }
    // With exceptions turned off, malformed JSON parses to a discarded value, which the is_object
    // test then rejects.
    const auto config = nlohmann::json::parse(configText.begin(), configText.end(), nullptr, false);
    if (!config.is_object() || !config.contains("variants") || !config.contains("atlases")) {
        r.error = "settings/atlases.json needs \"variants\" and \"atlases\"";
        return r;
    }
    const std::string folder = config.value("folder", "atlases");
    const fs::path out = content / "bundles";
    fs::create_directories(out / folder);

    // Sprites left out of every atlas: art that is always replaced at run time, which would only be
    // decoded to be thrown away.
    std::set<std::string> excluded;
    for (const auto& e : config.value("exclude", nlohmann::json::array()))
        if (e.is_string()) excluded.insert(e.get<std::string>());

    nlohmann::json packing = nlohmann::json::object();
    for (const auto& [tag, folders] : config["atlases"].items()) {
        // The sources, in a stable order: every SVG under the atlas's folders.
        std::map<std::string, std::vector<uint8_t>> sources;
        for (const auto& f : folders) {
            const fs::path dir = content / f.get<std::string>();
            if (!fs::is_directory(dir)) {
                r.error = "atlas " + tag + ": no folder " + dir.string();
                return r;
            }
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
                // Relative to the content folder with forward slashes, the form that entries of
                // the exclude list must match exactly.
                const std::string path = fs::relative(entry.path(), content).generic_string();
                if (excluded.count(path)) continue;
                std::vector<uint8_t> bytes;
                if (!ReadAll(entry.path(), bytes)) continue;
                // Keyed by path, so a file reached through two overlapping folders is packed once.
                sources[path] = std::move(bytes);
            }
        }
        packing[tag] = nlohmann::json::array();
        // Indexable views of the map for the workers; the pointers hold because sources is not
        // changed after this.
        std::vector<const std::string*> paths;
        std::vector<const std::vector<uint8_t>*> bytesOf;
        for (const auto& [path, bytes] : sources) {
            paths.push_back(&path);
            bytesOf.push_back(&bytes);
            packing[tag].push_back(path);
        }
        // The authored sizes, as the texture cache reads them.
        std::vector<std::pair<float, float>> authored(paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            glm::ivec2 stated;
            const std::vector<uint8_t>& b = *bytesOf[i];
            // A size stated in the SVG text saves a raster; only without one is the file rendered
            // at its own size to measure it.
            if (TextureCache::ReadSvgSize(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                                          stated)) {
                authored[i] = {float(stated.x), float(stated.y)};
                continue;
            }
            SDL_Surface* s = LoadSvg(b, 0, 0);
            if (!s) {
                r.error = "cannot read " + *paths[i] + ": " + IMG_GetError();
                return r;
            }
            authored[i] = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
        for (const auto& v : config["variants"]) {
            const std::string postfix = v.value("postfix", "");
            const float scale = v.value("scale", 1.0f);
            // Rasterised side by side: one large backdrop alone takes a quarter of a second.
            std::vector<Sprite> sprites(paths.size());
            // Each slot of sprites and errors is written only by the worker that claimed its
            // index, so neither vector needs a lock.
            std::vector<std::string> errors(paths.size());
            std::atomic<size_t> next{0};
            auto work = [&] {
                // Each index goes to one worker, and a thread busy with a large sprite doesn't
                // hold up the others.
                for (size_t i; (i = next.fetch_add(1)) < paths.size();) {
                    const auto [aw, ah] = authored[i];
                    // A side of 3 units at scale 0.1 rounds to 0 and is raised to 1; a w of 0
                    // would make LoadSvg ignore the scale.
                    const int w = std::max(1, int(std::lround(aw * scale))),
                              h = std::max(1, int(std::lround(ah * scale)));
                    SDL_Surface* s = LoadSvg(*bytesOf[i], w, h);
                    if (!s) {
                        // SDL keeps its error text per thread, so it has to be read on the worker
                        // that failed.
                        errors[i] = "cannot rasterise " + *paths[i] + ": " + IMG_GetError();
                        continue;
                    }
                    sprites[i] = Sprite{*paths[i], aw, ah, detail::ImageFromSurface(s)};
                    SDL_FreeSurface(s);
                }
            };
            detail::HoldRgbaFormat();
            std::vector<std::thread> threads;
            // The calling thread works too, so 8 cores and 3 sprites start 2 helpers. The clamp
            // also covers a reported concurrency of 0.
            const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
            for (unsigned i = 0; i < helpers && i + 1 < paths.size(); ++i) threads.emplace_back(work);
            work();
            for (std::thread& t : threads) t.join();
            // When several sprites fail, the first in path order is reported, whichever thread
            // failed first.
            for (const std::string& e : errors)
                if (!e.empty()) {
                    r.error = e;
                    return r;
                }
            // Pack reorders sprites, so from here on their indices no longer match paths and
            // authored.
            const Image sheet = Pack(sprites);
            const std::string name = tag + postfix;
            nlohmann::json list = nlohmann::json::array();
            for (const Sprite& s : sprites)
                list.push_back({{"path", s.path},
                                {"rect", {s.x, s.y, s.pixels.width, s.pixels.height}},
                                {"size", {s.authoredW, s.authoredH}}});
            const nlohmann::json bundle = {
                {"atlases",
                 {{{"name", name}, {"image", name + ".qoi"}, {"scale", scale}, {"sprites", list}}}}};
            const std::vector<uint8_t> qoi = EncodeQoi(sheet);
            // The sheet goes first, so a new bundle is never in place before the image it names.
            if (!WriteAtomically(out / folder / (name + ".qoi"), std::string(qoi.begin(), qoi.end())) ||
                !WriteAtomically(out / folder / name, bundle.dump(1) + "\n")) {
                r.error = "cannot write the bundle " + (out / folder / name).string();
                return r;
            }
            r.written.push_back(folder + "/" + name);
        }
    }
    if (!WriteAtomically(out / "atlases.json", packing.dump(1) + "\n")) {
        r.error = "cannot write " + (out / "atlases.json").string();
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace engine
