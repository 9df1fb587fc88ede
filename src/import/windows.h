// The two imports, as the main window runs them by name.
#pragma once

namespace velumo {

class WindowRegistry;

void defineImportWindows(WindowRegistry& windows);

} // namespace velumo
