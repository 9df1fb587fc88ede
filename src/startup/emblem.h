// The program's picture: three rising bars, for the three parts of a fee, behind a "V" that is also a tick.
#pragma once

#include <QWidget>

namespace velumo {

/// Drawn afresh, so it is sharp at any size.
class Emblem : public QWidget {
public:
    explicit Emblem(int side);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velumo
