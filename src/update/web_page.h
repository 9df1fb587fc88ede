// Shows one of the product's web pages.
#pragma once

#include "platform/settings.h"
#include "platform/shell.h"
#include "ui/prompts.h"

namespace velumo {

/// Throws when the address is not set.
inline void openWebPage(const Setting& address, Prompts& prompts)
{
    if (!ShellOpenFile(address.required()))
        prompts.tell("Could not open a browser for viewing websites");
}

} // namespace velumo
