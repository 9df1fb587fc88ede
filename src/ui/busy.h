// Scoped guards for work that keeps the one thread busy.
#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace velumo {

/// Shows the busy pointer while it lives. Guards nest.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    Q_DISABLE_COPY_MOVE(BusyCursor)
};

/// Long work that repaints as it goes. While it lives, the pointer is busy, all keys and clicks are dropped
/// and no window can be closed, so the work cannot be started twice or lose its window.
class LongRun : public QObject {
    Q_OBJECT

public:
    LongRun();

    /// Lets the windows repaint, a few times a second however often it is called.
    void breathe();
    /// Whether breathe() would repaint now.
    bool isDue() const;

private:
    friend class BusyPause;

    bool eventFilter(QObject* watched, QEvent* event) override;

    BusyCursor busy_;
    QElapsedTimer sinceRepaint_;
    int pauses_ = 0;
};

/// Gives pointer and input back while a prompt waits for the user.
class BusyPause {
public:
    BusyPause();
    ~BusyPause();
    Q_DISABLE_COPY_MOVE(BusyPause)

private:
    QList<LongRun*> paused_;
    bool wasBusy_;
};

} // namespace velumo
