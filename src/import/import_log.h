// "ImportErr.log", which tells what the last import left out and why it stopped.
#pragma once

#include "platform/program_folder.h"

#include <QStringList>

namespace velumo {

/// Gathers its entries until save(), so a log that cannot be written never holds an import up.
class ImportLog {
public:
    /// The first entry is the title with the present time.
    explicit ImportLog(const QString& title);

    void noteFile(const QString& path);
    /// The complaint goes on from the record's number: "is not numeric".
    void noteRejection(int record, const QString& complaint);
    /// Records are numbered as a spreadsheet's rows, the first being 2; 0 stands for none.
    void noteStop(QString reason, int record = 0);

    bool hasRejections() const { return hasRejections_; }

    /// Replaces the log of the run before. A FileError when that fails.
    void save(const ProgramFolder& folder) const;

private:
    QStringList entries_;
    bool hasRejections_ = false;
};

} // namespace velumo
