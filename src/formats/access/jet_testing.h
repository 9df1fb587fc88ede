// What tests of the Access reader look into. The program does not include it.
#pragma once

#include "formats/access/jet_file.h"

#include <functional>

namespace velumo::jet {

/// Does the action, given the piece's page, each time that a long value's piece has been found in its page
/// and before its bytes are read, as another program might cut the file just then; none when it is empty.
void whenPieceFound(std::function<void(PageNumber)> action);

} // namespace velumo::jet
