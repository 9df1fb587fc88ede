#include "import/import_source.h"

#include "formats/database_file.h"
#include "formats/dbase_reader.h"
#include "formats/excel/workbook_reader.h"
#include "formats/lotus_reader.h"
#include "formats/text/delimited_reader.h"
#include "platform/error.h"

#include <QHash>

#include <algorithm>

namespace velumo {
namespace {

class TextSource : public ImportSource {
public:
    explicit TextSource(const QString& path) : reader_(path)
    {
        reader_.next(fields_, mostHeadings + 1);
        if (reader_.hasUnclosedQuote())
            throw FileError(path, "A quotation mark in the headings is not closed.");
        if (fields_.size() > mostHeadings) {
            throw FileError(path, QString("Its headings have more than %1 columns, which no sheet can have.")
                                      .arg(mostHeadings));
        }
        for (const auto& field : fields_)
            headings_ += field.text;
    }

    QStringList headings() const override { return headings_; }

    bool next(SourceRecord& record) override
    {
        // Fields beyond a sheet's columns stand under no heading.
        if (!reader_.next(fields_, mostHeadings + 1))
            return false;
        const size_t last = fields_.size() - 1;
        fields_.resize(std::min(fields_.size(), mostHeadings));
        record.cells.clear();
        for (auto& field : fields_)
            record.cells.push_back(field.text.isEmpty() ? Value() : Value(std::move(field.text)));
        record.unclosedField = reader_.hasUnclosedQuote() ? std::optional(last) : std::nullopt;
        return true;
    }

private:
    DelimitedReader reader_;
    std::vector<DelimitedReader::Field> fields_;
    QStringList headings_;
};

class TableSource : public ImportSource {
public:
    explicit TableSource(std::unique_ptr<RowSource> rows) : rows_(std::move(rows)) {}
    explicit TableSource(std::unique_ptr<SheetSource> sheet) : sheet_(sheet.get()), rows_(std::move(sheet)) {}
    TableSource(std::unique_ptr<DatabaseFile> database, const QString& table)
        : database_(std::move(database)), rows_(database_->open(table))
    {}

    QStringList headings() const override
    {
        QStringList names;
        for (const Column& column : rows_->columns())
            names += column.name;
        return names;
    }

    int headingsRow() const override { return rows_->namesRow(); }

    bool next(SourceRecord& record) override
    {
        if (sheet_ != nullptr)
            return sheet_->next(record);
        record.datesAndTimes.clear();
        record.unshown.clear();
        return rows_->next(record.cells);
    }

    void readsOnly(const std::vector<size_t>& positions) override
    {
        if (sheet_ == nullptr)
            return;
        std::vector<bool> columns(rows_->columns().size());
        for (const size_t position : positions) {
            if (position < columns.size())
                columns[position] = true;
        }
        sheet_->showOnly(std::move(columns));
    }

private:
    SheetSource* sheet_ = nullptr;
    std::unique_ptr<DatabaseFile> database_; ///< Outlives its rows.
    std::unique_ptr<RowSource> rows_;
};

} // namespace

SourceKind ImportFile::kind() const
{
    static const QHash<QString, SourceKind> kinds{{"csv", SourceKind::Text},
                                                  {"xls", SourceKind::Workbook},
                                                  {"mdb", SourceKind::Access},
                                                  {"dbf", SourceKind::Dbase},
                                                  {"wk1", SourceKind::Lotus}};
    return kinds.value(path.right(3).toLower(), SourceKind::Unknown);
}

std::unique_ptr<ImportSource> openImportSource(const ImportFile& file)
{
    switch (file.kind()) {
    case SourceKind::Text:
        return std::make_unique<TextSource>(file.path);
    case SourceKind::Workbook:
        return std::make_unique<TableSource>(openWorkbook(file.path));
    case SourceKind::Access:
        return std::make_unique<TableSource>(openDatabaseFile(file.path), file.table);
    case SourceKind::Dbase:
        return std::make_unique<TableSource>(openDbase(file.path));
    case SourceKind::Lotus:
        return std::make_unique<TableSource>(openLotus(file.path));
    case SourceKind::Unknown:
        break;
    }
    throw FileError(file.path, "Only files ending in xls, csv, mdb, dbf or wk1 can be imported.");
}

} // namespace velumo
