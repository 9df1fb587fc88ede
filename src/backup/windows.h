// The windows for backup, restore and the carry-over from a prior year.
#pragma once

namespace velumo {

class WindowRegistry;

void defineBackupWindows(WindowRegistry& windows);

} // namespace velumo
