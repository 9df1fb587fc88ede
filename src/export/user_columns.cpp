#include "export/user_columns.h"

namespace velumo {
namespace {

ExportColumns userColumns(const AppState& state, FileKind kind, const QString& field, const QString& setting)
{
    ExportColumns columns;
    for (int number = 1; number <= userColumnCount; ++number) {
        ExportColumn column = ExportColumn(field.arg(number)).bare();
        if (kind != FileKind::Excel)
            column.name = column.caption = state.sessionSetting(setting.arg(number)).text();
        columns.push_back(std::move(column));
    }
    return columns;
}

} // namespace

ExportColumns scheduleColumns(const AppState& state, FileKind kind)
{
    return userColumns(state, kind, "S%1", "S%1NAME");
}

ExportColumns frequencyColumns(const AppState& state, FileKind kind)
{
    return userColumns(state, kind, "Freq%1", "F%1NAME");
}

} // namespace velumo
