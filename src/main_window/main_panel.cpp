#include "main_window/main_panel.h"

#include "ui/help_viewer.h"

#include <QApplication>
#include <QLineEdit>

namespace velumo {

MainPanel::MainPanel(const Desktop& desktop)
    : state_(desktop.state), prompts_(desktop.prompts), windows_(desktop.windows)
{}

QPushButton* MainPanel::button(const QString& name, const QString& caption, std::function<void()> handler)
{
    auto* control = named<QPushButton>(name, caption, this);
    on(control, &QPushButton::clicked, [this, handler = std::move(handler)] {
        commitAllInput(*window());
        handler();
    });
    return control;
}

QPushButton* MainPanel::helpButton(const QString& name, int context, const QString& caption)
{
    return button(name, caption, [this, context] { showHelp(window(), HelpBook::Main, context); });
}

void MainPanel::setContent(QLayout* content)
{
    content->setContentsMargins({});
    setLayout(content);
}

void commitAllInput(const QWidget& window)
{
    for (MainPanel* panel : window.findChildren<MainPanel*>())
        panel->commitInput();
}

QLineEdit* valueBox(const QString& name, const QString& sample, const QFont& font)
{
    auto* box = named<QLineEdit>(name);
    box->setFont(font);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sample) + pixels(180));
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return box;
}

QFont largeFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(QFontInfo(font).pointSizeF() * 1.8);
    font.setBold(true);
    return font;
}

} // namespace velumo
