// Shows the help pages, which ship as help/<book>/<context>.html.
#pragma once

class QWidget;

namespace velumo {

enum class HelpBook { Main, Reference };

/// The object name of the help window.
inline constexpr const char* helpViewerName = "HelpViewer";

/// Opens a page in the owner's help window, which can be read while the owner is modal. Throws when there is
/// no such page.
void showHelp(QWidget* owner, HelpBook book, int context);

} // namespace velumo
