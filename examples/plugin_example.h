// The sample project whose user block holds the example plug-in libblokko.so.
#pragma once

#include "model/schema.h"

#include <memory>

namespace mivo::examples {

// K = 1 into the top and K = 1 into the bottom of a user block naming "libblokko.so", a name relative
// to the project's folder: A = atan2(1, 1) = pi/4. Step 0.1, page 1 s.
std::unique_ptr<Schema> PluginAtan2(double& pageLength);

}  // namespace mivo::examples
