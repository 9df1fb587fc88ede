#include "backup/windows.h"

#include "backup/backup_window.h"
#include "backup/carry_over_window.h"
#include "ui/window_registry.h"

namespace velumo {

void defineBackupWindows(WindowRegistry& windows)
{
    windows.define<frmBackup>("frmBackup");
    windows.define<WinSeek>("WinSeek", standardDrives());
}

} // namespace velumo
