#include "update/gap_window.h"

#include "ui/busy.h"
#include "update/gap_update.h"
#include "update/web_page.h"

#include <QEvent>
#include <QPainter>

namespace velumo {
namespace {

constexpr int contentWidth = 4700;

constexpr const char* explanation =
    "Medicare publishes no relative values for some codes. Gap codes fill these gaps with estimated values, "
    "so that fees can be calculated for them too.\n\n"
    "Update adds the gap codes to all of your sessions and marks them with the status \"g\". Your schedules, "
    "frequencies and tags stay as they are. This is done once and cannot be undone, and the program must "
    "then be started again.\n\n"
    "If you skip it now, you will find it under Help > Upgrades.";

/// A row of rising bars whose gaps are filled in another colour.
class GapPicture : public QWidget {
protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        constexpr int bars = 11;
        const double step = static_cast<double>(width()) / bars;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < bars; ++i) {
            const double tall = height() * (i + 4.0) / (bars + 3);
            painter.setBrush(i % 4 == 2 ? QColor(0xF2, 0xA3, 0x3A) : QColor(0x1F, 0x4E, 0x8C));
            painter.drawRoundedRect(QRectF((i + 0.15) * step, height() - tall, 0.7 * step, tall), 3, 3);
        }
    }
};

QLabel* heading()
{
    QLabel* text = label("GAP CODE Update", "Label1");
    QFont font("Arial");
    font.setPointSizeF(15.75);
    font.setBold(true);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    QPalette blue;
    blue.setColor(QPalette::WindowText, Qt::blue);
    text->setPalette(blue);
    return text;
}

} // namespace

frmGAPUpdate::frmGAPUpdate(const Desktop& desktop)
    : Window(desktop, "frmGAPUpdate", "GAP Code Update"),
      skip_(button(element("l", 0), "Skip", [this] { close(); }))
{
    QPalette white;
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* picture = named<GapPicture>("Picture1");
    picture->setFixedHeight(pixels(1300));
    auto* update = button(element("l", 4), "Update", [this] { merge(); });
    auto* moreInfo =
        button(element("l", 1), "More Info", [this] { openWebPage(settings::tourPage, prompts_); });
    setFixedLayout(
        column({picture, heading(), paragraph(explanation, contentWidth), row({skip_, update, moreInfo})}));
    layout()->setSpacing(pixels(200));
    tabThrough({update, skip_, moreInfo});
}

void frmGAPUpdate::merge()
{
    if (isGapUpdateApplied(state_.dbMain())) {
        prompts_.tell("Gap table already updated");
        return;
    }
    QString outcome = "Gap Update complete.  The application will need to be restarted.";
    try {
        const BusyCursor busy;
        ApplyGapUpdate(state_.dbMain());
    } catch (const Error& error) {
        outcome = "Gap Update failed.  The error was: " + error.message() +
                  "  Please visit our support page at " + settings::supportAddress.shown();
    }
    prompts_.tell(outcome);
    Q_EMIT state_.exitRequested();
}

void frmGAPUpdate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        skip_->setFocus();
    Window::changeEvent(event);
}

} // namespace velumo
