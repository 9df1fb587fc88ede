// "ImportErr.log", which tells what the last import left out and why it stopped.
#pragma once

#include "formats/text/text_writer.h"
#include "platform/error.h"
#include "platform/program_folder.h"

#include <optional>
#include <utility>
#include <vector>

namespace velumo {

/// Writes each entry as it comes, beside the log of the run before, which it replaces only at save(); so a
/// file of millions of rejected records costs no memory for them. Past the first million rejections, which
/// no fee file comes near, one entry counts the rest by their kinds. A log that cannot be written never holds
/// an import up: the first failure is kept for save() to tell.
class ImportLog {
public:
    /// The first entry is the title with the present time.
    ImportLog(const ProgramFolder& folder, const QString& title);

    void noteFile(const QString& path);
    /// The complaint goes on from the record's number: "is not numeric". Its kind is the complaint without
    /// what the record holds, "has a value in S1 that is not a number"; the complaint itself when it quotes
    /// nothing.
    void noteRejection(int record, const QString& complaint, const QString& kind = {});
    /// Records are numbered as a spreadsheet's rows, the first being 2; 0 stands for none.
    void noteStop(QString reason, int record = 0);

    bool hasRejections() const { return hasRejections_; }

    /// Replaces the log of the run before, once. A FileError when that fails, or when an entry could not be
    /// written.
    void save();

private:
    void add(const QString& entry);
    /// Counts the rejections not listed, once, before the entries that close the log.
    void noteLeftOut();

    std::optional<TextWriter> out_;
    std::optional<FileError> failure_;
    bool hasRejections_ = false;
    qint64 listed_ = 0;
    std::vector<std::pair<QString, qint64>> leftOut_; ///< Each kind, in the order that they came.
};

/// A value of the user's file as an entry quotes it: its first few dozen characters, and "…" where it is cut.
QString quotedInLog(const QString& value);

} // namespace velumo
