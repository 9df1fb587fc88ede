// The choice between all codes and the tagged ones, as the export windows offer it.
#pragma once

#include "export/export_layout.h"
#include "ui/controls.h"

#include <QRadioButton>

namespace velumo {

/// The window lays the two options out, and so owns them.
struct CodesChoice {
    CodesChoice() { choose(Codes::All); }

    Codes chosen() const { return tagged->isChecked() ? Codes::Tagged : Codes::All; }
    QRadioButton* option(Codes codes) const { return codes == Codes::Tagged ? tagged : all; }
    void choose(Codes codes) const { option(codes)->setChecked(true); }

    QRadioButton* const all = named<QRadioButton>("Option1(0)", "Export all CPT codes");
    QRadioButton* const tagged = named<QRadioButton>("Option1(1)", "Export tagged CPT codes");
};

} // namespace velumo
