// The windows behind the utilities of the Help menu.
#pragma once

namespace velumo {

class WindowRegistry;

/// "frmAbout", "frmSysCheck", and the password window as "SetPassword", "UnsetPassword" and, offering to skip
/// the set-up, "frmSetPasswd".
void defineUtilityWindows(WindowRegistry& windows);

} // namespace velumo
