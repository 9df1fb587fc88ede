// Short ways to make controls and to lay them out, so that a window's constructor reads like its picture.
#pragma once

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <initializer_list>

class QComboBox;
class QLineEdit;

namespace velumo {

/// A new control with an object name.
template <typename Control, typename... Arguments>
Control* named(const QString& name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

/// "btn(0)", the name of one of a numbered group of controls.
QString element(const QString& group, int index);

/// A length in twips (15 to a pixel at the smallest usual font), grown with the font in use.
int pixels(int twips);

/// A line of plain text.
QLabel* label(const QString& text, const QString& name = {});
/// Plain text that wraps, at least so many twips wide.
QLabel* paragraph(const QString& text, int twips, const QString& name = {});
/// The same label, made to stand out.
QLabel* bold(QLabel* control);
QLabel* blue(QLabel* control);
/// Text from the user or the data as the caption of a button, menu item or frame, where "&" marks a shortcut.
QString withoutShortcut(QString text);
/// A control that keeps its room while hidden, so that the window does not jump when the action changes.
QWidget* keepingRoom(QWidget* control);
/// Lets the text of a drop-down list be typed over. Typing completes nothing, adds no entry and chooses none.
void allowTypingOver(QComboBox& list);
/// How a box reads what is typed or pasted into it, and how its text is stored; either may be left out.
struct TextForms {
    std::function<QString(const QString&)> reading;
    std::function<QString(const QString&)> stored;
};
/// Holds a box to so many UTF-16 units of its text as it reads, or of that text as it will be stored. What
/// does not fit is cut from what was just typed or pasted, in whole characters, where a plain length limit
/// would keep the first half of an emoji or a rare Chinese character.
void limitLength(QLineEdit& box, int length, TextForms forms = {});

/// What a row or column holds: a control, a layout, or with neither an elastic gap.
struct LayoutItem {
    LayoutItem() = default;
    LayoutItem(QWidget* control, int share = 0) : widget(control), stretch(share) {}
    LayoutItem(QLayout* inner, int share = 0) : layout(inner), stretch(share) {}

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int stretch = 1; ///< Its share of the spare room.
};
inline const LayoutItem gap;

QHBoxLayout* row(std::initializer_list<LayoutItem> items);
QVBoxLayout* column(std::initializer_list<LayoutItem> items);
QGroupBox* frame(const QString& name, const QString& caption, QLayout* content);
/// A layout as one control without margins, to be shown and hidden as a whole.
QWidget* panel(const QString& name, QLayout* content);
/// A layout as a page of a tab control.
QWidget* page(QLayout* content);
/// Holds a control that may be wider than the window. It is as high as the control, with a scroll bar below
/// it while the window is too narrow to show it whole, and it is shown and hidden with the control.
QWidget* scrollingSideways(QWidget* content);

/// Tab moves through the controls in this order.
void tabThrough(std::initializer_list<QWidget*> controls);
/// Tab moves through a window's controls in the order in which they are laid out; the first has the focus.
void tabInLayoutOrder(QWidget* window);

/// Calls a handler when the focus moves from a control to another of the same window; not for a popup, a
/// message box or a switch to another window. It runs once the move is complete.
void onFocusLeft(QWidget* control, std::function<void()> handler);

/// Colours are stored as 0x00BBGGRR, or as a negative number for one of the system's.
QColor colourFromStored(qint64 stored, QPalette::ColorRole systemRole);

} // namespace velumo
