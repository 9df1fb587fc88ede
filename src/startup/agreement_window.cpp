#include "startup/agreement_window.h"

#include "app/product.h"
#include "formats/text/encoding.h"
#include "ui/emblem.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace velumo {
namespace {

QString agreementText(const ProgramFolder& folder)
{
    QFile file(folder.file("rbdis.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.fileName(), file.errorString());
    QString text = decodeText(file.readAll());
    if (!text.isEmpty() && !text.endsWith('\n') && !text.endsWith('\r'))
        text += '\n';
    return text;
}

QLabel* heading(const QString& text, const QString& name, double scale)
{
    QLabel* control = bold(label(text, name));
    QFont font = control->font();
    font.setPointSizeF(QFontInfo(font).pointSizeF() * scale);
    control->setFont(font);
    return control;
}

QLayout* welcome()
{
    QLabel* mark = label("®", "lbl(3)");
    mark->setAlignment(Qt::AlignTop);
    QLayout* product = row({gap, heading(productName, "lbl(2)", 2.2), mark, gap});
    product->setSpacing(0);
    return column({row({gap, named<Emblem>("Image1", pixels(2700)), gap}),
                   row({gap, heading("Welcome to 20" + strDataYear, "lbl(1)", 1.3), gap}), product, gap,
                   paragraph("Please read the License Agreement and Disclaimer at the right. If you agree to "
                             "these terms you may click \"accept\".  If you do not agree, press cancel.",
                             3855, "lbl(0)")});
}

class frmSplash : public Window {
public:
    explicit frmSplash(const Desktop& desktop);

    /// Only the button declines; closing the window otherwise goes on, and stores nothing.
    bool declined() const { return declined_; }

private:
    void agree();
    void decline();
    void keyPressEvent(QKeyEvent* event) override;

    QCheckBox* notAgain_ = named<QCheckBox>("chk", "Do not display this message again.", this);
    bool declined_ = false;
};

frmSplash::frmSplash(const Desktop& desktop) : Window(desktop, "frmSplash", {})
{
    QPalette paper = palette();
    paper.setColor(QPalette::Window, paper.color(QPalette::Base));
    setPalette(paper);

    auto* text = named<QPlainTextEdit>("txt", this);
    text->setPlainText(agreementText(state_.folder()));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setMinimumSize(pixels(4815), pixels(4455));
    QPushButton* yes = button("btn(0)", "&Accept", [this] { agree(); });
    QPushButton* no = button("btn(1)", "&Cancel", [this] { decline(); });
    QLabel* hint = paragraph(
        "Use Page-Up, Page-Down, or Scroll to view the entire disclaimer before clicking \"Accept\".", 4695,
        "Label1");

    QLayout* content = row({welcome(), column({text, hint, row({yes, no}), notAgain_})});
    content->setSpacing(pixels(150));
    setFixedLayout(content);
    tabThrough({text, yes, no, notAgain_});
    text->setFocus();
}

void frmSplash::agree()
{
    if (notAgain_->isChecked())
        state_.setParameters({{"SHOW_DISC", 0}});
    accept();
}

void frmSplash::decline()
{
    declined_ = true;
    reject();
}

/// Escape would close the window, and so pass for agreement.
void frmSplash::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Cancel))
        Window::keyPressEvent(event);
}

} // namespace

bool runAgreement(const Desktop& desktop)
{
    if (desktop.state.parameter("SHOW_DISC") == 0)
        return true;
    bool agreed = false;
    desktop.prompts.attempt([&] {
        frmSplash window(desktop);
        window.exec();
        agreed = !window.declined();
    });
    return agreed;
}

} // namespace velumo
