// A scroll bar whose value is a record view's position.
#pragma once

#include "db/record_view.h"
#include "ui/prompts.h"

#include <QScrollBar>

namespace velumo {

class RecordScrollBar : public QScrollBar {
public:
    RecordScrollBar(const QString& name, Qt::Orientation orientation, Prompts& prompts);

    /// Stands for these records from now on.
    void drive(RecordView& records);

private:
    void showPosition();

    RecordView* records_ = nullptr;
};

} // namespace velumo
