/*
 * Keeps the settings shared by the whole program and answers questions about the running build.
 * The settable values live in one static struct behind S(), and work with or without an engine.
 * Quit and the bundle folder go through the current engine when there is one, and the build id is
 * read from the executable's own ELF notes in memory.
 */
#include "engine/core/Application.h"

#include <elf.h>
#include <link.h>

#include <cstring>

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct AppState {
    int targetFrameRate = -1;
    bool headless = false;
    std::string dataPath;
};
// Built on first use, so it is ready even for a call made during static initialisation.
AppState& S() {
    static AppState s;
    return s;
}
// The GNU build id note of the executable itself (the first object dl_iterate_phdr reports).
int ReadBuildId(dl_phdr_info* info, size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const char* name = p + sizeof note;
            // Name and descriptor are each padded to 4 bytes: a 5-byte name takes (5 + 3) & ~3 =
            // 8.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            const char* next = desc + ((note.n_descsz + 3) & ~3u);
            // A note reaching past its segment ends the walk before its name or descriptor is
            // read.
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static const char* hex = "0123456789abcdef";
                for (unsigned k = 0; k < note.n_descsz; ++k) {
                    const auto byte = static_cast<unsigned char>(desc[k]);
                    // High half first: the byte 0xAF is written "af".
                    id += hex[byte >> 4];
                    id += hex[byte & 15];
                }
                // A nonzero result stops dl_iterate_phdr from going on to the shared libraries.
                return 1;
            }
            p = next;
        }
    }
    return 1;  // only the executable is asked
}
}  // namespace

// The lambda runs once, on the first call; later calls return the same string.
const std::string& Application::buildGUID() {
    static const std::string id = [] {
        std::string s;
        dl_iterate_phdr(ReadBuildId, &s);
        return s;
    }();
    return id;
}

bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

int Application::targetFrameRate() {
    return S().targetFrameRate;
}
void Application::set_targetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
// Does nothing when no engine is running.
void Application::Quit() {
    if (auto* e = Engine::CurrentOrNull()) e->RequestQuit();
}
bool Application::isHeadless() {
    return S().headless;
}
void Application::set_isHeadless(bool headless) {
    S().headless = headless;
}
const std::string& Application::persistentDataPath() {
    return S().dataPath;
}
void Application::set_persistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}
std::string Application::version() {
    return Program().version;
}
std::string Application::streamingAssetsPath() {
    const Engine* e = Engine::CurrentOrNull();
    // Before an engine exists, the program's own content folder is used.
    return (e ? e->options().contentDir : Program().contentDir) + "/bundles";
}

}  // namespace engine
