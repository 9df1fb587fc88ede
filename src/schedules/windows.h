// The schedule managers, as the main window opens them by name.
#pragma once

namespace velumo {

class WindowRegistry;

void defineScheduleWindows(WindowRegistry& windows);

} // namespace velumo
