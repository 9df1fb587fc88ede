#include "main_window/recent_codes.h"

#include "db/code_lookup.h"
#include "main_window/code_box.h"

#include <QKeyEvent>

namespace velumo {
namespace {

constexpr int mostCodesKept = 20;

} // namespace

RecentCodes::RecentCodes()
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(mostCodesKept);
    connect(lineEdit(), &QLineEdit::textEdited, this, &RecentCodes::checkTyping);
    connect(this, &QComboBox::textActivated, this, &RecentCodes::picked);
}

void RecentCodes::AddRecentCode(const QString& code)
{
    if (code == itemText(0))
        return;
    insertItem(0, code);
    removeItem(mostCodesKept);
}

void RecentCodes::offer(const QString& code)
{
    setCurrentIndex(findText(code));
    setEditText(code);
    show();
    raise();
    setFocus();
    lineEdit()->selectAll();
}

void RecentCodes::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT picked(currentText());
        break;
    case Qt::Key_Escape:
        Q_EMIT cancelled();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        showPopup();
        break;
    default:
        QComboBox::keyPressEvent(event);
    }
}

void RecentCodes::checkTyping()
{
    amendTyping(*lineEdit(), readCode(currentText()).toUpper());
    const QString text = currentText().trimmed();
    if (text.startsWith('$'))
        offer(itemText(0));
    else if (text.size() > longestEntry)
        Q_EMIT overrun();
    else if (text.size() == wholeCodeLength(text))
        Q_EMIT typed(text);
}

} // namespace velumo
