// The compound-file container that holds a workbook's records from Excel 5.0 on.
#pragma once

#include <QByteArray>

#include <initializer_list>
#include <optional>

namespace velumo {

bool isCompoundFile(QByteArrayView content);

/// The first of the named streams that the container has. Throws DamagedData.
std::optional<QByteArray> readCompoundStream(QByteArrayView content,
                                             std::initializer_list<const char*> names);

/// A container of one stream.
QByteArray makeCompoundFile(const char* name, QByteArrayView stream);

} // namespace velumo
