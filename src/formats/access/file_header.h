// The first page of a Jet file, and the account numbers that are scrambled with a key taken from it.
#pragma once

#include "formats/access/jet_format.h"

#include <QString>

namespace velumo::jet {

/// The accounts that are the same in every workgroup.
enum class Account : quint16 { Admin = 0x0301, Users = 0x0201, Engine = 0x0203, Creator = 0x0204 };

/// The header of a Jet 4 file without a password.
Bytes headerPage();

/// An account as a file with that header stores it, one character for each byte.
QString storedAccount(Account account);

} // namespace velumo::jet
