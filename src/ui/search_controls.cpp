#include "ui/search_controls.h"

#include "ui/controls.h"

#include <QKeyEvent>

namespace velumo {
namespace {

constexpr int longestHistoryText = 255;

} // namespace

EditableList::EditableList(const QString& name, const QStringList& entries)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    addItems(entries);
    setCurrentIndex(-1);
}

void EditableList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Q_EMIT entered();
    else
        QComboBox::keyPressEvent(event);
}

HistoryBox::HistoryBox(const QString& name, Database& db, QString table)
    : EditableList(name), db_(db), table_(std::move(table))
{
    limitLength(*lineEdit(), longestHistoryText);
    // A long text searched once must not widen the window for ever.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(30);
    FillHistory();
}

void HistoryBox::remember()
{
    if (currentText() == itemText(0))
        return;
    db_.insert(table_, {{"HISTTEXT", currentText()}});
    FillHistory();
}

void HistoryBox::FillHistory()
{
    const QStringList history =
        db_.texts("SELECT HISTTEXT FROM " + db_.table(table_) + " ORDER BY rowid DESC");
    const QString text = currentText();
    const QSignalBlocker quiet(this);
    clear();
    addItems(history);
    setCurrentIndex(findText(text));
    setEditText(text);
}

ExclusionBox::ExclusionBox(const QString& checkName, const QString& caption, const QString& textName)
    : check_(named<QCheckBox>(checkName, caption)), text_(named<QLineEdit>(textName))
{
    setLayout(row({check_, {text_, 1}}));
    layout()->setContentsMargins({});
    connect(check_, &QCheckBox::toggled, this, &ExclusionBox::switchText);
    switchText(false);
}

void ExclusionBox::switchText(bool on)
{
    QPalette caption;
    if (!on) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            caption.setColor(group, QPalette::WindowText, caption.color(QPalette::PlaceholderText));
    }
    check_->setPalette(caption);
    text_->clear();
    text_->setEnabled(on);
}

} // namespace velumo
