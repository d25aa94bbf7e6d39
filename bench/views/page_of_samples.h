// A page of 10^6 samples for each of three points, interleaved as a study records them.
#pragma once

#include "model/recorder.h"
#include "views/plot/transient_picture.h"

#include <cmath>
#include <memory>

namespace mivo::bench {

inline constexpr std::int64_t kStepsPerPage = 1'000'000;
inline constexpr std::size_t kPoints = 3;

inline std::unique_ptr<Recorder> PageOfSamples() {
    auto samples = std::make_unique<Recorder>();
    for (std::int64_t j = 0; j < kStepsPerPage; ++j)
        for (std::size_t k = 0; k < kPoints; ++k)
            samples->Append(static_cast<float>(std::sin(1e-4 * static_cast<double>(j) * static_cast<double>(k + 1)) +
                                               0.01 * static_cast<double>(j % 7)));
    return samples;
}

// The scene of the whole page, 10 s at a step of 1e-5 s, in a plot `width` x `height` pixels.
inline TransientScene PageScene(const Recorder& samples, int width, int height) {
    TransientScene scene;
    scene.frame = {{0, 0, width, height}, -0.5, 10.0};
    scene.viewMin = -1.2;
    scene.viewMax = 1.2;
    scene.bold = true;
    const Colour colours[kPoints] = {Rgb(255, 0, 0), Rgb(0, 128, 0), Rgb(0, 0, 255)};
    for (std::size_t k = 0; k < kPoints; ++k)
        scene.curves.push_back({colours[k], k == 2, {-1.2, 1.2}, {&samples, kPoints, k, 1e-5, kStepsPerPage}});
    return scene;
}

}  // namespace mivo::bench
