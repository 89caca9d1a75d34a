/*
 * Builds the whole file in memory, a 44-byte header followed by the samples, and writes it in one
 * go. The Put helpers emit the low byte first whatever the machine's byte order, as WAV requires.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace {
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, std::string& error) {
    // The cap keeps the byte count at 0x7ffffffe or less, so it and the RIFF size fit in 32 bits.
    const uint32_t dataBytes = uint32_t(std::min<size_t>(samples.size(), 0x3fffffff) * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kAudioSampleRate);
    Put32(out, kAudioSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (size_t i = 0; i < dataBytes / 2; ++i) {
        // NaN would pass through the clamp and has no defined integer value, so it becomes
        // silence.
        const float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        Put16(out, uint16_t(int16_t(std::lround(s * 32767.0f))));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(out.data(), std::streamsize(out.size()));
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
