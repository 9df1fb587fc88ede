#include "ui/progress_window.h"

#include "ui/controls.h"

#include <QProgressBar>

namespace velumo {
namespace {

constexpr int barSteps = 1000;

} // namespace

BarProgress::BarProgress(QProgressBar& bar) : bar_(bar)
{
    bar_.setRange(0, barSteps);
    bar_.setValue(0);
}

void BarProgress::start(qint64 steps)
{
    total_ = steps;
    done_ = 0;
    showPosition();
}

void BarProgress::advance(qint64 steps)
{
    done_ += steps;
    if (done_ == total_ || run_.isDue())
        showPosition();
}

void BarProgress::showPosition()
{
    bar_.setValue(total_ > 0 ? static_cast<int>(std::min(done_, total_) * barSteps / total_) : 0);
    run_.breathe();
}

ExprtInd::ExprtInd(QWidget* parent, const QString& caption, const QString& text)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      bar_(named<QProgressBar>("prg1")),
      progress_(*bar_)
{
    setObjectName("ExprtInd");
    setWindowTitle(caption);
    bar_->setMinimumWidth(pixels(3975));
    setLayout(column({label(text, "Label1"), bar_}));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    show();
}

} // namespace velumo
