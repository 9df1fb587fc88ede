// Opens windows by name and keeps each to one instance. A feature defines its windows here, so the menus
// can be a table and no window has to know another's class.
#pragma once

#include "ui/window.h"

#include <QPointer>

#include <map>

namespace velumo {

inline constexpr const char* quickViewWindow = "frmVelumoView";

/// Fresh closes an open instance first; Loaded brings it forward as it is.
enum class Instance { Loaded, Fresh };
enum class Modality { Modeless, Modal };

struct Opening {
    QString name;
    Instance instance = Instance::Loaded;
    Modality modality = Modality::Modeless;
    /// For a window with several uses, such as the number of a report. An open instance of another variant
    /// is replaced, unless its reopenAs() takes the new one.
    int variant = 0;
};

class WindowRegistry : public QObject {
    Q_OBJECT

public:
    /// Makes a window. A command that needs none, or a window that declines to open, gives null.
    using Factory = std::function<std::unique_ptr<Window>(const Desktop&, int variant)>;

    WindowRegistry(AppState& state, Prompts& prompts);
    ~WindowRegistry() override;

    const Desktop& desktop() const { return desktop_; }
    /// The parent of our windows; null while there is none.
    QWidget* mainWindow() const { return mainWindow_; }
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    void define(const QString& name, Factory factory);
    /// Defines a window that is made as Class(desktop, arguments...).
    template <typename Class, typename... Arguments>
    void define(const QString& name, Arguments... arguments)
    {
        define(name,
               [=](const Desktop& desktop, int) { return std::make_unique<Class>(desktop, arguments...); });
    }
    bool isDefined(const QString& name) const { return factories_.contains(name); }
    QStringList definedNames() const;

    /// Shows a window, and for a modal one waits until it is closed. Throws what making it throws.
    void open(const Opening& opening);
    /// The open instance, or null.
    Window* find(const QString& name) const;
    void close(const QString& name);
    void closeAll();

Q_SIGNALS:
    void closed(const QString& name);

private:
    struct OpenWindow {
        QPointer<Window> window;
        int variant = 0;
    };

    Window* make(const Opening& opening);

    Desktop desktop_;
    QPointer<QWidget> mainWindow_;
    std::map<QString, Factory> factories_;
    std::map<QString, OpenWindow> open_;
    QList<QPointer<Window>> made_; ///< Also the closed ones that are not deleted yet.
};

} // namespace velumo
