// How a long operation tells how far it is, without knowing who watches.
#pragma once

#include <QtGlobal>

namespace velumo {

/// By itself it shows nothing; the progress window overrides it.
class Progress {
public:
    virtual ~Progress() = default;

    /// Begins, or begins again, with this many steps ahead.
    virtual void start(qint64 /*steps*/) {}
    /// Cheap enough to call for every row.
    virtual void advance(qint64 /*steps*/) {}
    void step() { advance(1); }
};

} // namespace velumo
