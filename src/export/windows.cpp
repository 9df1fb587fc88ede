#include "export/windows.h"

#include "ui/window_registry.h"

namespace velumo {

void defineExportWindows(WindowRegistry& /*windows*/) {}

} // namespace velumo
