#include "ui/window_registry.h"

#include "ui/busy.h"

namespace velumo {

WindowRegistry::WindowRegistry(AppState& state, Prompts& prompts) : desktop_{state, prompts, *this} {}

WindowRegistry::~WindowRegistry()
{
    for (const QPointer<Window>& window : std::as_const(made_))
        delete window.data();
}

void WindowRegistry::define(const QString& name, Factory factory)
{
    factories_[name] = std::move(factory);
}

QStringList WindowRegistry::definedNames() const
{
    QStringList names;
    for (const auto& entry : factories_)
        names += entry.first;
    return names;
}

void WindowRegistry::open(const Opening& opening)
{
    Window* loaded = find(opening.name);
    if (loaded && opening.instance == Instance::Loaded &&
        (loaded->reopenAs(opening.variant) || open_[opening.name].variant == opening.variant)) {
        open_[opening.name].variant = opening.variant;
        loaded->show();
        loaded->raise();
        loaded->activateWindow();
        return;
    }
    close(opening.name);

    const QPointer<Window> window = make(opening);
    if (!window)
        return;
    if (opening.modality == Modality::Modeless) {
        connect(window, &QDialog::finished, window, &Window::retire);
        window->show();
        window->activateWindow();
        return;
    }
    const BusyPause pause;
    window->exec();
    if (window)
        window->retire();
}

Window* WindowRegistry::make(const Opening& opening)
{
    const auto factory = factories_.find(opening.name);
    if (factory == factories_.end())
        throw Error(QString("There is no window \"%1\".").arg(opening.name));
    Window* window = factory->second(desktop_, opening.variant).release();
    if (!window)
        return nullptr;

    made_.removeAll(nullptr);
    made_.append(window);
    open_[opening.name] = {window, opening.variant};
    connect(window, &QDialog::finished, this, [this, window, name = opening.name] {
        if (find(name) == window) {
            open_.erase(name);
            Q_EMIT closed(name);
        }
    });
    return window;
}

Window* WindowRegistry::find(const QString& name) const
{
    const auto found = open_.find(name);
    return found == open_.end() ? nullptr : found->second.window.data();
}

void WindowRegistry::close(const QString& name)
{
    if (Window* window = find(name))
        window->reject();
}

void WindowRegistry::closeAll()
{
    // Closing one changes the map.
    for (const auto& entry : std::map(open_))
        close(entry.first);
}

} // namespace velumo
