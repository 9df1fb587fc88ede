#include "ui/window.h"

#include "ui/help_viewer.h"
#include "ui/window_registry.h"

#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace velumo {

Window::Window(const Desktop& desktop, const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent ? parent : desktop.windows.mainWindow()),
      desktop_(desktop),
      state_(desktop.state),
      prompts_(desktop.prompts),
      windows_(desktop.windows)
{
    setObjectName(name);
    setWindowTitle(caption);
}

void Window::setVisible(bool visible)
{
    const bool handsOn = !visible && isVisible() && isActiveWindow();
    QDialog::setVisible(visible);
    if (QWidget* owner = parentWidget(); handsOn && owner != nullptr && owner->isVisible())
        owner->window()->activateWindow();
}

void Window::retire()
{
    retired_ = true;
    state_.disconnect(this);
    if (runningHandlers_ == 0)
        deleteLater();
}

bool Window::attempt(const std::function<void()>& action)
{
    ++runningHandlers_;
    const bool done = prompts_.attempt(action);
    if (--runningHandlers_ == 0 && retired_)
        deleteLater();
    return done;
}

void Window::refuse(const Message& reason, QWidget* control)
{
    control->setFocus();
    prompts_.tell(reason);
}

QPushButton* Window::button(const QString& name, const QString& caption, std::function<void()> handler)
{
    auto* control = named<QPushButton>(name, caption, this);
    control->setAutoDefault(false);
    on(control, &QPushButton::clicked, std::move(handler));
    return control;
}

QPushButton* Window::helpButton(const QString& name, const QString& caption, int context)
{
    return button(name, caption, [this, context] { showHelp(this, HelpBook::Main, context); });
}

void Window::setFixedLayout(QLayout* content)
{
    content->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(content);
}

void Window::closeQuickView()
{
    windows_.close(quickViewWindow);
}

void Window::keyPressEvent(QKeyEvent* event)
{
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        focused->click();
    else
        QDialog::keyPressEvent(event);
}

void Window::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!isVisible() || isMaximized() || screen() == nullptr)
        return;
    const QRect room = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    if (room.contains(frame))
        return;
    // Where the window is larger than the screen, its top left corner stays in sight.
    const int left = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int top = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    move(left, top);
}

} // namespace velumo
