#include "main_window/record_scroll_bar.h"

#include "ui/window.h"

namespace velumo {

RecordScrollBar::RecordScrollBar(const QString& name, Qt::Orientation orientation, Prompts& prompts)
    : QScrollBar(orientation)
{
    setObjectName(name);
    setRange(0, 0);
    setPageStep(1);
    connectGuarded(prompts, this, &QScrollBar::valueChanged, this,
                   [this] { records_->setPosition(value()); });
}

void RecordScrollBar::drive(RecordView& records)
{
    if (records_)
        records_->disconnect(this);
    records_ = &records;
    connect(records_, &RecordView::repositioned, this, &RecordScrollBar::showPosition);
    showPosition();
}

void RecordScrollBar::showPosition()
{
    const QSignalBlocker quiet(this);
    setMaximum(std::max(records_->count() - 1, 0));
    setValue(records_->position());
}

} // namespace velumo
