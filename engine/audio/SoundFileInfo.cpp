/*
 * Finds a sound's length without decoding it. The whole file is read into memory, its first bytes
 * choose the WAV or the Ogg reader, and that reader divides a size or sample count by a rate from
 * the header. A failure returns false with a reason in `error` and leaves `seconds` untouched.
 */
#include "engine/audio/SoundFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Little-endian, whatever the host's order; the top byte is cast first because shifting it as an
// int could reach the sign bit.
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool WavLength(const std::vector<unsigned char>& b, float& seconds, std::string& error) {
    uint32_t byteRate = 0;
    // The chunks start after the 12 bytes of "RIFF", size and "WAVE"; each has a 4-byte name and a
    // 4-byte size.
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = U32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
            byteRate = U32(&b[at + 8 + 8]);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // Also keeps the division below from dividing by zero.
            if (byteRate == 0) {
                error = "the WAV file has no format before its data";
                return false;
            }
            // A truncated file plays what it has.
            const uint64_t have = std::min<uint64_t>(size, b.size() - (at + 8));
            seconds = static_cast<float>(static_cast<double>(have) / byteRate);
            return true;
        }
        // Chunks are padded to even sizes: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    error = "the WAV file has no sound data";
    return false;
}

// Vorbis: the rate is in the identification header of the first page; the length in samples is the
// granule position of the last page.
bool OggLength(const std::vector<unsigned char>& b, float& seconds, std::string& error) {
    const unsigned char kId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    uint32_t rate = 0;
    for (size_t i = 0; i + 16 <= b.size() && i < 4096; ++i)
        if (std::memcmp(&b[i], kId, sizeof kId) == 0) {
            // The rate follows the 7-byte id, 4 bytes of version and 1 of channel count, hence
            // offset 12.
            rate = U32(&b[i + 12]);
            break;
        }
    if (rate == 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    // Searches backwards, so the first match is the last page; 14 bytes are needed to hold a
    // header up to the end of its granule position.
    for (size_t i = b.size() >= 14 ? b.size() - 14 : 0;; --i) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) {
            uint64_t granule = 0;
            for (int k = 7; k >= 0; --k) granule = (granule << 8) | b[i + 6 + k];
            seconds = static_cast<float>(static_cast<double>(granule) / rate);
            return true;
        }
        if (i == 0) break;
    }
    error = "the Ogg file has no pages";
    return false;
}

}  // namespace

bool ReadSoundLength(const std::string& file, float& seconds, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no such file: " + file;
        return false;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
        return WavLength(b, seconds, error);
    if (b.size() >= 28 && std::memcmp(b.data(), "OggS", 4) == 0) return OggLength(b, seconds, error);
    error = "not a WAV or OGG file: " + file;
    return false;
}

}  // namespace engine
