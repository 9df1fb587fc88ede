/*
 * Returns the version text that the macro VELUMO_VERSION supplies.
 */
#include "app/product.h"

namespace velumo {

QString productVersion()
{
    return VELUMO_VERSION;
}

} // namespace velumo
