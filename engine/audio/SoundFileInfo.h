#pragma once
#include <string>

namespace engine {

// The length of a WAV (PCM or float) or Ogg Vorbis file in seconds, read from its headers.
bool ReadSoundLength(const std::string& file, float& seconds, std::string& error);

}  // namespace engine
