// Stores the values of a user's file in the rows of a session table. No row is ever added, and a code that
// the table lacks is passed over without a word.
#pragma once

#include "db/database.h"
#include "import/import_log.h"
#include "import/import_source.h"
#include "import/user_import.h"

namespace velumo {

/// The file has no column of codes, or none of values.
class MissingColumn : public Error {
public:
    using Error::Error;
};

/// Reading or storing failed.
class ImportStopped : public Error {
public:
    ImportStopped(const QString& reason, int record) : Error(reason), record_(record) {}

    /// As the log numbers it: 0 before the first record, and for text and workbooks.
    int record() const { return record_; }

private:
    int record_;
};

/// The file was read to its end, but not one of its records changed a row of the session.
class NothingImported : public Error {
public:
    using Error::Error;
};

const ReadingRules& rulesFor(const UserImport& what, const ImportFile& file);

/// Imports the whole file, or throws one of the errors above, saying why, and changes nothing. Records that
/// had to be left out, wholly or in part, are noted in the log, and so is each value that is not a number.
void importFile(Database& db, const QString& sessionTable, const UserImport& what, const ImportFile& file,
                ImportLog& log);

} // namespace velumo
