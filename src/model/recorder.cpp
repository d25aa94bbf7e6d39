// The recorder's chunked storage.
#include "model/recorder.h"

namespace mivo {

// Samples fill the chunks in order, so a new chunk is due exactly when the chunk number reaches
// the number held: sample 16384 falls in chunk 1 while only chunk 0 exists.
void Recorder::Append(float value) {
    if (count_ >= kMaxSamples) return;
    const std::size_t chunk = count_ / kChunkSamples;
    if (chunk == chunks_.size()) chunks_.push_back(std::make_unique<std::array<float, kChunkSamples>>());
    (*chunks_[chunk])[count_ % kChunkSamples] = value;
    ++count_;
}

float Recorder::At(std::size_t index) const {
    if (index >= count_) return 0.0f;
    return (*chunks_[index / kChunkSamples])[index % kChunkSamples];
}

float Recorder::ReadNext() {
    if (cursor_ >= count_) return 0.0f;
    return At(cursor_++);
}

void Recorder::Clear() {
    chunks_.clear();
    // Zeroed along with the chunks, since `At` trusts `count_` before it dereferences one.
    count_ = 0;
    cursor_ = 0;
}

}  // namespace mivo
