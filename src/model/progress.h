// The callback that long computations call at fixed intervals: it gets the percentage done and
// answers whether to go on. Windows pump their input there; the batch command draws a bar.
#pragma once

#include <functional>

namespace mivo {

using Progress = std::function<bool(int percent)>;

}  // namespace mivo
