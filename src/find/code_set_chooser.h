// "Select Table": the user picks the code set in which a search goes on.
#pragma once

#include "ui/window.h"

#include <QButtonGroup>

namespace velumo {

class frmCodeTable : public Window {
public:
    frmCodeTable(const Desktop& desktop, QWidget* parent);

    /// Disables the option of every other set.
    void LimitCodeTableChoices(const std::vector<CodeSetId>& foundInTables);
    /// Nothing until the user has picked one.
    std::optional<CodeSetId> chosen() const;

private:
    QButtonGroup options_; ///< An option's id is its place in `allCodeSets`.
};

} // namespace velumo
