// The windows that bring in newer national data and the gap codes.
#pragma once

namespace velumo {

class WindowRegistry;

void defineUpdateWindows(WindowRegistry& windows);

} // namespace velumo
