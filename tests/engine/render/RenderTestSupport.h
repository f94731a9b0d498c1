#pragma once
// Helpers shared by the render tests.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace render_test {

// Collects the log's lines while alive.
class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    std::vector<std::string> errors;

  private:
    engine::Log::Sink previous_;
};

// A fresh folder under the system's temporary one, removed afterwards.
class TempDir {
  public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("cafe-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// Reads a PNG back through SDL_image alone, pixel by pixel in the file's own format, so that a
// channel mix-up on the writing side cannot cancel out against the same mix-up here.
inline engine::Image ReadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {};
    engine::Image image = engine::Image::Filled(s->w, s->h, {0, 0, 0, 0});
    SDL_LockSurface(s);
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp;
            Uint32 value = 0;
            SDL_memcpy(&value, p, bpp);
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
            image.Set(x, y, {r, g, b, a});
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return image;
}

}  // namespace render_test
