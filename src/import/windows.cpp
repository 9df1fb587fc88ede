#include "import/windows.h"

#include "import/import_command.h"
#include "ui/window_registry.h"

namespace velumo {
namespace {

WindowRegistry::Factory command(const UserImport& what)
{
    return [&what](const Desktop& desktop, int) {
        runImportCommand(desktop, what);
        return nullptr;
    };
}

} // namespace

void defineImportWindows(WindowRegistry& windows)
{
    windows.define("ImportUserFees", command(feeImport()));
    windows.define("ImportUserFrequencies", command(frequencyImport()));
}

} // namespace velumo
