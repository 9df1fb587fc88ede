// What both settings windows say.
#pragma once

namespace velumo {

inline constexpr const char* defaultsShown =
    "This screen has been updated to show your initial default settings.  Click 'OK' to close this message "
    "then "
    "'Apply' to make these changes to the main screen or 'Cancel' to return with no update.";

} // namespace velumo
