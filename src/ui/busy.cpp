#include "ui/busy.h"

#include <QApplication>

namespace velumo {
namespace {

constexpr int repaintMilliseconds = 100;

} // namespace

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

LongRun::LongRun() : QObject(qApp)
{
    qApp->installEventFilter(this);
}

bool LongRun::isDue() const
{
    return !sinceRepaint_.isValid() || sinceRepaint_.hasExpired(repaintMilliseconds);
}

void LongRun::breathe()
{
    if (!isDue())
        return;
    QApplication::processEvents();
    sinceRepaint_.start();
}

bool LongRun::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (pauses_ > 0)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // The program's own closing goes through; the user's does not.
        if (event->spontaneous())
            event->ignore();
        return event->spontaneous();
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

BusyPause::BusyPause()
    : paused_(qApp->findChildren<LongRun*>(Qt::FindDirectChildrenOnly)),
      wasBusy_(QApplication::overrideCursor())
{
    for (LongRun* run : paused_)
        ++run->pauses_;
    if (wasBusy_)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
}

BusyPause::~BusyPause()
{
    for (LongRun* run : paused_)
        --run->pauses_;
    if (wasBusy_)
        QApplication::restoreOverrideCursor();
}

} // namespace velumo
