#include "tagging/windows.h"

#include "tagging/session_tag_window.h"
#include "ui/window_registry.h"

namespace velumo {

void defineTaggingWindows(WindowRegistry& windows)
{
    for (const CodeSetId set : allCodeSets) {
        if (set == CodeSetId::RBRVS)
            windows.define<frmTag>(tagWindowName(set));
        else
            windows.define<TagWindow>(tagWindowName(set), set);
    }
}

} // namespace velumo
