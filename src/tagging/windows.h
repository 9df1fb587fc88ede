// The windows of this feature, for the registry.
#pragma once

namespace velumo {

class WindowRegistry;

/// The tagging window of each code set: "frmTag", "frmTagDME"...
void defineTaggingWindows(WindowRegistry& windows);

} // namespace velumo
