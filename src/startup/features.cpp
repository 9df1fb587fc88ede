#include "startup/features.h"

namespace velumo {

void defineFeatureWindows([[maybe_unused]] WindowRegistry& windows) {}

} // namespace velumo
