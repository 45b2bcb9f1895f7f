#pragma once
// Writes mono 16-bit PCM WAV files.

#include <string>
#include <vector>

namespace hokm::sounds {

// Samples in [-1, 1] (clipped); throws std::runtime_error when the file
// cannot be written.
void WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace hokm::sounds
