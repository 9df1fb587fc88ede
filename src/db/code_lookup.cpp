#include "db/code_lookup.h"

#include <QRegularExpression>

namespace velumo {
namespace {

constexpr int codeLength = 5;
constexpr int modifierLength = 2;

bool locateDrg(RecordView& records, const QString& text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return records.findFirst(isNumber ? Sql("CAST(DRG AS INTEGER) = ?", {number}) : isLike("DRG", text));
}

} // namespace

QString readCode(const QString& typed)
{
    static const QRegularExpression separators("[ -]{2,}");
    QString text = typed;
    for (QChar& character : text) {
        if (character.isSpace())
            character = ' ';
    }
    text.replace(separators, " ");
    const bool blankBehind = text.endsWith(' ');
    text = text.trimmed();
    return text.isEmpty() || !blankBehind ? text : text + ' ';
}

QString displayCode(const RecordView& records, CodeSetId id)
{
    const CodeSet& set = codeSet(id);
    QString code = records.value(set.codeColumn).text().trimmed();
    if (records.count() > 0 && set.keyColumn != set.codeColumn)
        code += ' ' + records.value("Mod").text().trimmed();
    return code;
}

bool LocateCode(RecordView& records, CodeSetId id, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return false;
    // Codes may repeat, and the row that is shown is the one meant.
    if (typed == displayCode(records, id).trimmed())
        return true;
    if (id == CodeSetId::DRG)
        return locateDrg(records, typed);

    const CodeSet& set = codeSet(id);
    const bool separated = typed.size() > codeLength + modifierLength;
    const QString key = separated ? typed.left(codeLength) + typed.right(modifierLength) : typed;
    return records.findFirst(holdsCode(set.keyColumn, key)) ||
           records.findFirst(holdsCode(set.codeColumn, typed));
}

} // namespace velumo
