// The menus and the toolbar as tables: what each item is called, what it does and in which views.
#pragma once

#include "main_window/icons.h"
#include "ui/help_viewer.h"
#include "ui/window_registry.h"

#include <variant>

namespace velumo {

/// What the main window does by itself.
enum class OwnCommand { ToggleTagged, ClearAllTags, OpenFedRegPdf, Exit };

struct HelpPage {
    HelpBook book;
    int context;
};

using Command = std::variant<std::monostate, Opening, HelpPage, OwnCommand>;

/// The views in which an item is enabled.
enum class Scope { Always, RBRVS, OPPS, BothRBRVS, NotOPPS, NotDRG, DMEPOS, LabFees, JCodes, ASC, DRG };
bool covers(Scope scope, View view);

/// An item with neither a command nor items of its own is a separator.
struct MenuItem {
    QString name;
    QString caption;
    Command command;
    Scope scope = Scope::Always;
    std::vector<MenuItem> items;
    bool hidden = false;
};

std::vector<MenuItem> menuTree();

struct ToolButton {
    QString caption;
    Picture picture;
    Command command;
    Scope scope = Scope::Always;
};

/// The same buttons in every view, but they open the windows of the view's code set.
std::vector<ToolButton> toolButtons(View view, bool taggedOnly);

inline constexpr const char* newSessionWindow = "frmNewSession";
inline constexpr const char* crosswalkWindow = "frmMedCrossCode";
inline constexpr const char* gapUpdateWindow = "frmGAPUpdate";

/// The name of every window that the main window can open.
QStringList windowsOpenedByName();

} // namespace velumo
