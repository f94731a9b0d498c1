/*
 * Gives tests a scratch folder, a capture of logged errors and whole-file byte access. TempDir and
 * ErrorLog undo their setup in their destructors, so a test holds them as locals for as long as
 * the effect is needed.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace storage_test {

// A fresh folder per test, removed afterwards.
class TempDir {
  public:
    // mkdtemp replaces the trailing XXXXXX inside the buffer it is given, so path_ is taken from
    // pattern after the call.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cafe-storage-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Directory order is unspecified, so the names are sorted before tests compare them.
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

// Collects the engine log's error lines while alive.
class ErrorLog {
  public:
    ErrorLog() {
        // The sink captures this, which is why copying is deleted. Nested instances must end in
        // reverse order to restore the right sink.
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { engine::Log::SetSink(std::move(previous_)); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

  private:
    engine::Log::Sink previous_;
};

// A file that can't be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace storage_test
