#include "db/access_conversion.h"

#include "db/schema.h"
#include "db/store.h"
#include "formats/database_file.h"
#include "formats/sql_types.h"
#include "platform/password_hash.h"
#include "platform/replacement_file.h"

#include <QDir>
#include <QRegularExpression>

namespace velumo {
namespace {

using Conversion = std::function<Value(const Value&)>;

bool isOneOf(const Column& column, const QStringList& names)
{
    return names.contains(column.name, Qt::CaseInsensitive);
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

/// How a value of the Access file becomes one of our column.
Conversion conversionFor(const QString& table, const Column& column)
{
    if (table == "UserPassword" && isOneOf(column, {"UPassword", "Answer1", "Answer2"}))
        return [](const Value& value) { return hashUserSecret(value.text()); };
    if (isOneOf(column, {"DRG"}))
        return [](const Value& value) { return value.text().trimmed().rightJustified(3, '0'); };
    if (column.type == ColumnType::YesNo)
        return [](const Value& value) { return value.isTrue() ? 1 : 0; };
    // Access ignores trailing blanks when it compares codes, so a file may have them anywhere.
    if (isOneOf(column, {"CODEMOD", "CPT", "HCPCS", "CODE", "MOD", "Mod2", "FirstOfHCPCS", "HCPCS code"})) {
        return [](const Value& value) {
            const QString code = withoutTrailingBlanks(value.text());
            return code.isEmpty() ? Value() : Value(code);
        };
    }
    if (column.type == ColumnType::Text) {
        return [size = column.size](const Value& value) {
            return value.text().size() > size ? Value(withoutTrailingBlanks(value.text())) : value;
        };
    }
    return std::identity();
}

/// A table of the Access file under our column names, with converted values.
class ConvertedRows : public RowSource {
public:
    ConvertedRows(std::unique_ptr<RowSource> source, const TableDefinition& table)
        : source_(std::move(source)), columns_(source_->columns()), conversions_(columns_.size())
    {
        // The crosswalk's headings change from release to release; their order does not.
        if (table.name == "crosswalk" && indexOf(columns_, table.columns.front().name) == 0)
            std::copy_n(table.columns.begin(), std::min(columns_.size(), table.columns.size()),
                        columns_.begin());
        for (const Column& column : table.columns) {
            if (const int position = indexOf(columns_, column.name); position >= 0)
                conversions_[position] = conversionFor(table.name, column);
        }
    }

    const Columns& columns() const override { return columns_; }

    bool next(Row& row) override
    {
        if (!source_->next(row))
            return false;
        ++rowNumber_;
        for (size_t i = 0; i < row.size(); ++i) {
            if (conversions_[i] && !row[i].isNull())
                row[i] = conversions_[i](row[i]);
        }
        return true;
    }

    int rowNumber() const { return rowNumber_; }

private:
    std::unique_ptr<RowSource> source_;
    Columns columns_;
    std::vector<Conversion> conversions_;
    int rowNumber_ = 0;
};

/// A parameter that the Access file lacks keeps its starting value.
void copyParameters(Database& db, RowSource& source)
{
    Row row;
    if (!source.next(row))
        throw Error("The table is empty.");
    Assignments values;
    for (const Column& column : db.columns("PARMS_CL")) {
        if (const int position = indexOf(source.columns(), column.name); position >= 0) {
            const bool blankNumber = !column.holdsText() && row[position].text().trimmed().isEmpty();
            values.emplace_back(column.name, blankNumber ? Value() : row[position]);
        }
    }
    db.update("PARMS_CL", values);
}

void copyTable(DatabaseFile& access, Database& db, const QString& name, const TableDefinition& layout)
{
    ConvertedRows rows(access.open(name), layout);
    try {
        if (layout.name == "PARMS_CL") {
            copyParameters(db, rows);
        } else {
            db.execute("DELETE FROM " + quotedName(name));
            insertRows(db, name, rows);
        }
    } catch (const FileError&) {
        throw;
    } catch (const Error& error) {
        throw Error(QString("Table %1, row %2: %3").arg(name).arg(rows.rowNumber()).arg(error.message()));
    }
}

void copyTables(DatabaseFile& access, Database& db)
{
    static const QRegularExpression sessionTable(R"(^DATA\d{4,}$)",
                                                 QRegularExpression::CaseInsensitiveOption);
    Transaction transaction(db);
    for (const QString& name : access.tables()) {
        if (const TableDefinition* table = findTable(name)) {
            copyTable(access, db, name, *table);
        } else if (sessionTable.match(name).hasMatch()) {
            cloneTableLayout(db, masterTable, name);
            copyTable(access, db, name, *findTable(masterTable));
        }
    }
    transaction.commit();
}

QString freeNameBeside(const QString& path)
{
    const QFileInfo file(path);
    const QString stem = file.dir().filePath(file.completeBaseName() + "-access");
    QString name = stem + ".mdb";
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = stem + '-' + QString::number(number) + ".mdb";
    return name;
}

void keepCopy(const QString& path)
{
    constexpr qint64 blockSize = 1 << 20;
    QFile original(path);
    ReplacementFile copy(freeNameBeside(path));
    if (original.open(QIODevice::ReadOnly)) {
        for (QByteArray block; !(block = original.read(blockSize)).isEmpty();)
            copy.write(block);
    }
    if (original.error() != QFileDevice::NoError)
        throw FileError(path, original.errorString());
    copy.commit();
    // It holds the program password in the clear, so it is open to no more people than before.
    QFile::setPermissions(copy.target(), original.permissions());
}

} // namespace

std::unique_ptr<RowSource> convertedRows(std::unique_ptr<RowSource> source, const TableDefinition& table)
{
    return std::make_unique<ConvertedRows>(std::move(source), table);
}

void convertAccessStore(const QString& path, const QString& password)
{
    const auto access = openDatabaseFile(path, password);
    if (!access->hasTable("PARMS_CL") || !access->hasTable("SESSIONS") || !access->hasTable(masterTable))
        throw FileError(path, "This is not a database of RBRVS Velumo.");

    ReplacementFile store(path);
    try {
        Database db = createStore(store.temporaryPath(), password);
        copyTables(*access, db);
    } catch (const Error& error) {
        throw FileError(path,
                        "The Access database could not be converted and is unchanged. " + error.message());
    }
    keepCopy(path);
    store.commit();
}

} // namespace velumo
