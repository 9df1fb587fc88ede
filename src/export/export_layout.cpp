#include "export/export_layout.h"

#include "export/templates.h"
#include "formats/numbers.h"

namespace velumo {
namespace {

QStringList headings(const ExportColumns& columns, QString ExportColumn::*heading)
{
    QStringList texts;
    for (const ExportColumn& column : columns)
        texts += column.*heading;
    return texts;
}

Listing sourceOf(const ExportLayout& layout)
{
    Listing source = layout.rows.only({});
    for (const ExportColumn& column : layout.columns) {
        source.fields.push_back(column.source.isStored() ? layout.rows.only({column.source.name}).fields[0]
                                                         : column.source);
    }
    return source;
}

void copyRows(Database& db, const ExportLayout& layout, RowSink& sink, ExportJob& job)
{
    job.stage = ExportStage::Writing;
    job.progress.start(db.scalar(layout.rows.count()).integer());
    Statement rows = db.query(sourceOf(layout).select());
    for (Row row; rows.next(row); job.progress.step()) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (const ValueForm& form = layout.columns[i].form)
                row[i] = form(row[i]);
        }
        sink.write(row);
    }
    sink.finish();
}

void writeText(const AppState& state, const ExportLayout& layout, ExportJob& job)
{
    DelimitedLayout fields{.trailingComma = layout.text.trailingComma};
    for (const ExportColumn& column : layout.columns)
        fields.columns.push_back(column.quoting);
    DelimitedWriter file(job.path, fields);

    const QStringList lineEnd(layout.text.emptyLastHeading ? 1 : 0);
    if (layout.text.namesLine)
        file.writeCaptions(headings(layout.columns, &ExportColumn::name) + lineEnd);
    if (layout.text.captionsLine)
        file.writeCaptions(headings(layout.columns, &ExportColumn::caption) + lineEnd);
    copyRows(state.dbMain(), layout, file, job);
}

/// Only a name that the user gave can be refused, so the failure speaks of captions.
Columns accessColumns(const ExportColumns& columns)
{
    Columns checked;
    for (const ExportColumn& column : columns) {
        auto problem = accessNameProblem(column.name);
        if (!problem && indexOf(checked, column.name) >= 0)
            problem = "Another column has that name.";
        if (problem) {
            throw Error(QString("The caption \"%1\" cannot name a column of an Access table. %2")
                            .arg(column.name, *problem));
        }
        checked.push_back({column.name, column.type});
    }
    return checked;
}

void writeAccess(const AppState& state, const ExportLayout& layout, ExportJob& job)
{
    job.stage = ExportStage::Captions;
    const Columns columns = accessColumns(layout.columns);
    job.stage = ExportStage::Creating;
    const auto file = startAccessFile(state.folder(), job);
    copyRows(state.dbMain(), layout, file->addTable({layout.accessTable, columns}), job);
    file->commit();
}

void writeWorkbook(const AppState& state, const ExportLayout& layout, ExportJob& job)
{
    const QStringList names = headings(layout.columns, &ExportColumn::name);
    copyRows(state.dbMain(), layout, *startWorkbook(state.folder(), layout.workbookTemplate, names, job),
             job);
}

} // namespace

Listing codesOf(const Listing& all, Codes codes)
{
    return codes == Codes::Tagged ? all.narrowed(isTagged) : all;
}

ValueForm formatted(QStringView pattern)
{
    return [format = NumberFormat(pattern)](const Value& value) {
        return value.isNull() ? value : Value(format(value));
    };
}

ValueForm nullAsZero(ValueForm form)
{
    return [form = std::move(form)](const Value& value) {
        const Value known = value.isNull() ? Value(0) : value;
        return form ? form(known) : known;
    };
}

ExportColumn::ExportColumn(Field field, const QString& ownName, const QString& ownCaption)
    : source(std::move(field)),
      name(ownName.isEmpty() ? source.name : ownName),
      caption(ownCaption.isEmpty() ? name : ownCaption)
{}

ExportColumn ExportColumn::as(ValueForm valueForm) &&
{
    form = std::move(valueForm);
    return std::move(*this);
}

ExportColumn ExportColumn::bare() &&
{
    quoting = Quoting::WhenNeeded;
    return std::move(*this);
}

ExportColumn ExportColumn::numeric() &&
{
    type = ColumnType::Double;
    return std::move(*this);
}

ExportColumns operator+(ExportColumns left, const ExportColumns& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

void writeLayout(const AppState& state, const ExportLayout& layout, ExportJob& job)
{
    switch (job.kind) {
    case FileKind::Text:
        return writeText(state, layout, job);
    case FileKind::Access:
        return writeAccess(state, layout, job);
    case FileKind::Excel:
        return writeWorkbook(state, layout, job);
    }
}

} // namespace velumo
