// An append-only store of float32 samples in 64 KiB chunks, so long runs never reallocate or copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace mivo {

class Recorder {
public:
    static constexpr std::size_t kChunkSamples = 16384;
    static constexpr std::size_t kMaxChunks = 8192;
    static constexpr std::size_t kMaxSamples = kChunkSamples * kMaxChunks;

    // Stores one sample; ignored once the recorder is full.
    void Append(float value);
    void Rewind() { cursor_ = 0; }
    // The sample at the cursor, advancing it; 0 past the last one.
    float ReadNext();
    // The sample at `index`, or 0 outside the samples stored.
    float At(std::size_t index) const;
    void Clear();

    std::size_t count() const { return count_; }
    std::size_t cursor() const { return cursor_; }

private:
    std::vector<std::unique_ptr<std::array<float, kChunkSamples>>> chunks_;
    std::size_t count_ = 0;
    std::size_t cursor_ = 0;
};

}  // namespace mivo
