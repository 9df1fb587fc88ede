// The windows of this feature, for the registry.
#pragma once

namespace velumo {

class WindowRegistry;

/// The find dialog of each code set: "frmSearch", "frmSearchDME"...
void defineFindWindows(WindowRegistry& windows);

} // namespace velumo
