// Progress bars for long work: one in a window of the caller's, and the shared progress window.
#pragma once

#include "app/progress.h"
#include "ui/busy.h"

#include <QDialog>

class QProgressBar;

namespace velumo {

/// Moves a bar, and is a LongRun for as long as it lives.
class BarProgress : public Progress {
public:
    explicit BarProgress(QProgressBar& bar);

    void start(qint64 steps) override;
    void advance(qint64 steps) override;

private:
    void showPosition();

    QProgressBar& bar_;
    LongRun run_;
    qint64 total_ = 0;
    qint64 done_ = 0;
};

/// The progress window. It is shown for as long as it lives, so make it a local of the run.
class ExprtInd : public QDialog, public Progress {
public:
    explicit ExprtInd(QWidget* parent, const QString& caption = "Exporting",
                      const QString& text = "Exporting Information");

    void start(qint64 steps) override { progress_.start(steps); }
    void advance(qint64 steps) override { progress_.advance(steps); }

private:
    QProgressBar* bar_;
    BarProgress progress_;
};

} // namespace velumo
