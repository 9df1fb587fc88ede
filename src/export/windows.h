// The windows that write codes and fees to files for other programs.
#pragma once

namespace velumo {

class WindowRegistry;

void defineExportWindows(WindowRegistry& windows);

} // namespace velumo
