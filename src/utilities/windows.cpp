#include "utilities/windows.h"

#include "ui/window_registry.h"
#include "utilities/about_window.h"
#include "utilities/file_check_window.h"
#include "utilities/password.h"
#include "utilities/password_window.h"

namespace velumo {

void defineUtilityWindows(WindowRegistry& windows)
{
    using Mode = frmSetPasswd::Mode;
    windows.define<frmAbout>("frmAbout");
    windows.define<frmSysCheck>("frmSysCheck");
    windows.define<frmSetPasswd>("frmSetPasswd", Mode::FirstSetup);
    windows.define<frmSetPasswd>("SetPassword", Mode::Set);
    windows.define("UnsetPassword", [](const Desktop& desktop, int) -> std::unique_ptr<Window> {
        if (isPasswordSet(desktop.state.dbMain()))
            return std::make_unique<frmSetPasswd>(desktop, Mode::Unset);
        desktop.prompts.tell("The password utility is currently not activated.");
        return nullptr;
    });
}

} // namespace velumo
