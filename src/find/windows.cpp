#include "find/windows.h"

#include "find/find_dialog.h"
#include "ui/window_registry.h"

namespace velumo {

void defineFindWindows(WindowRegistry& windows)
{
    const auto shared = std::make_shared<FindState>();
    for (const CodeSetId set : allCodeSets)
        windows.define<frmSearch>(findDialogName(set), set, shared);
}

} // namespace velumo
