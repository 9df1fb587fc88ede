// The program's icon as a picture in a window.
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
