#pragma once
#include <string>
#include <vector>

// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file at
// kAudioSampleRate (for listening to and measuring rendered sound). False
// with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, std::string& error);
