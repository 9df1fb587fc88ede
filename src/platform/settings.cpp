#include "platform/settings.h"

#include "platform/error.h"

namespace velumo {

QString Setting::value() const
{
    const QString text = qEnvironmentVariable(variable);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QString Setting::required() const
{
    QString text = value();
    if (text.isEmpty())
        throw Error(QString("The setting %1 is not set.").arg(variable));
    return text;
}

QString Setting::shown() const
{
    const QString text = value();
    return text.isEmpty() ? QString("(%1 is not set)").arg(variable) : text;
}

} // namespace velumo
