/*
 * Bounds JSON input in size and nesting. ReadFileWithin limits a file's size while loading it, and
 * CheckJsonLimits limits the bytes and bracket depth of text already in memory. Both explain a
 * refusal in words, the first through an out parameter, the second as its result.
 */
#include "engine/core/JsonLimits.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

std::string CheckJsonLimits(std::string_view text, JsonLimits limits) {
    if (text.size() > limits.maxBytes)
        return "larger than " + std::to_string(limits.maxBytes) + " bytes (" + std::to_string(text.size()) +
               ")";
    int depth = 0;
    bool inString = false, escaped = false;
    // Brackets inside strings are skipped, so they add no depth. With maxDepth 2, the text [[[ is
    // refused at its third bracket, when depth becomes 3.
    for (const char c : text) {
        if (inString) {
            // A backslash shields the next character, so \" does not close the string while \\"
            // does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth)
                return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

bool ReadFileWithin(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A failed size query is not an error here: the open below decides, and the size is checked
    // again after reading.
    if (!ec && size > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) + ")";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    if (text.size() > maxBytes) {  // it grew since its size was taken
        error = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
        text.clear();
        return false;
    }
    return true;
}

}  // namespace engine
