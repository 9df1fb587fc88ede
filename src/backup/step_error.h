// A failed backup, restore or carry-over shows two messages: the reason, and which step it was.
#pragma once

#include "platform/error.h"

namespace velumo {

class StepError : public Error {
public:
    StepError(const QString& reason, QString step) : Error(reason), step_(std::move(step)) {}

    const QString& step() const { return step_; }

private:
    QString step_;
};

/// Gives what the work gives. What it throws becomes a StepError; of nested steps the inner one counts.
template <typename Work>
auto inStep(const QString& step, Work work)
{
    try {
        return work();
    } catch (const StepError&) {
        throw;
    } catch (const std::exception& error) {
        throw StepError(QString::fromUtf8(error.what()), step);
    }
}

} // namespace velumo
