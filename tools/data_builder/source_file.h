// Reading a source file so that every complaint names the file and the line.
#pragma once

#include "formats/value.h"
#include "platform/error.h"

#include <QStringList>

#include <functional>

namespace velumo {

/// Runs the work on one line. An Error that it throws comes out with the file and the line in front.
void atLine(const QString& path, int line, const std::function<void()>& work);

/// Hands over each record that is not blank, its fields trimmed. The handler runs through atLine().
void forEachRecord(const QString& path, const std::function<void(const QStringList&)>& handle);

/// Throws unless the record has that many fields. Further ones may follow if they are blank.
void requireFields(const QStringList& fields, qsizetype count);

/// Null for a blank field.
Value textOrNull(const QString& field);

} // namespace velumo
