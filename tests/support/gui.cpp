#include "support/gui.h"

#include "support/testing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace velumo {
namespace {

template <typename Control>
Control& usable(const QWidget& window, const QString& name)
{
    auto& found = control<Control>(window, name);
    if (!found.isVisible() || !found.isEnabled())
        throw Error(name + " is hidden or disabled.");
    return found;
}

/// A control is partly beyond the edge of one of the controls that hold it, short of a scrolling area. One
/// that is wholly beyond is out of sight on purpose.
bool reachesOut(const QWidget& control, const QWidget& window)
{
    QRect place = control.rect();
    for (const QWidget* inner = &control; inner != &window; inner = inner->parentWidget()) {
        const QWidget* outer = inner->parentWidget();
        if (qobject_cast<const QAbstractScrollArea*>(outer->parentWidget()))
            return false;
        place.translate(inner->pos());
        if (!outer->rect().contains(place))
            return outer->rect().intersects(place);
    }
    return false;
}

void clickItem(QAbstractItemView& view, const QModelIndex& item)
{
    view.scrollTo(item);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(item).intersected(view.viewport()->rect()).center());
    settle();
}

} // namespace

void settle()
{
    // A handler often posts a further event.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    settle();
}

void click(const QWidget& window, const QString& name)
{
    auto& button = usable<QAbstractButton>(window, name);
    // Near the left edge, where a check box has its box.
    QTest::mouseClick(&button, Qt::LeftButton, {}, {8, button.height() / 2});
    settle();
}

void type(const QWidget& window, const QString& name, const QString& text)
{
    auto& box = usable<QWidget>(window, name);
    box.setFocus();
    settle();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Backspace);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x7F) {
            QTest::keyClick(&box, text[i].toLatin1());
        } else {
            // A keyboard gives both halves of a surrogate pair in one event.
            const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, text.mid(i, units), {});
            i += units - 1;
        }
    }
    settle();
}

void choose(const QWidget& window, const QString& name, const QString& entry)
{
    auto& list = usable<QWidget>(window, name);
    const auto row = static_cast<int>(entriesOf(window, name).indexOf(entry));
    if (row < 0)
        throw Error(name + " has no entry " + entry);
    list.setFocus();
    if (auto* dropDown = qobject_cast<QComboBox*>(&list)) {
        dropDown->setCurrentIndex(row);
        Q_EMIT dropDown->activated(row);
        Q_EMIT dropDown->textActivated(entry);
        settle();
    } else {
        auto& box = control<QListView>(window, name);
        clickItem(box, box.model()->index(row, 0));
    }
}

void chooseTab(const QWidget& window, const QString& name, const QString& caption)
{
    QTabBar* bar = usable<QTabWidget>(window, name).tabBar();
    for (int tab = 0; tab < bar->count(); ++tab) {
        if (bar->tabText(tab) == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            return settle();
        }
    }
    throw Error(name + " has no tab " + caption);
}

void clickCell(QTableView& grid, int row, int column)
{
    clickItem(grid, grid.model()->index(row, column));
}

QString textOf(const QWidget& window, const QString& name)
{
    for (const char* property : {"text", "plainText", "currentText", "title"}) {
        if (const QVariant text = control(window, name).property(property); text.isValid())
            return text.toString();
    }
    throw Error(name + " shows no text.");
}

QStringList entriesOf(const QWidget& window, const QString& name)
{
    const auto* dropDown = window.findChild<QComboBox*>(name);
    const QAbstractItemModel* model = dropDown ? dropDown->model() : control<QListView>(window, name).model();
    QStringList entries;
    for (int row = 0; row < model->rowCount(); ++row)
        entries += model->index(row, 0).data().toString();
    return entries;
}

QString cellText(const QTableView& grid, int row, int column)
{
    return grid.model()->index(row, column).data().toString();
}

QStringList cutShort(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        if (!control->isVisibleTo(&window) || (!label && !button))
            continue;
        const QSize least = control->minimumSizeHint();
        if (control->width() < least.width() || control->height() < least.height() ||
            reachesOut(*control, window))
            cut += control->objectName() + " " + (label ? label->text() : button->text());
    }
    return cut;
}

WhenShown::WhenShown(QString name, std::function<void(QWidget&)> action)
    : name_(std::move(name)), action_(std::move(action))
{
    startTimer(1);
}

WhenShown::~WhenShown()
{
    EXPECT_TRUE(appeared_) << name_.toStdString() << " never appeared";
}

void WhenShown::timerEvent(QTimerEvent* event)
{
    const QPointer<QWidget> window = QApplication::activeModalWidget();
    if (!window || window->objectName() != name_)
        return;
    killTimer(event->timerId());
    appeared_ = true;
    activate(*window);
    EXPECT_EQ(errorOf([&] { action_(*window); }), "");
    if (window && window->isVisible())
        window->close();
}

} // namespace velumo
