// The display settings' check boxes, one for each column of the main grid that the user can show or hide.
#pragma once

#include "app/listings.h"

#include <QCheckBox>
#include <QGroupBox>

#include <array>

namespace velumo {

/// The boxes belong to the window; those that it does not lay out stay hidden and only carry their value.
class ColumnBoxes {
public:
    explicit ColumnBoxes(QWidget* window);

    /// Makes a column's box ready to be laid out.
    QCheckBox* box(int field, const QString& caption, const QString& tip = {});

    QGroupBox* descriptionFrame();
    QGroupBox* rvuFrame();
    QGroupBox* totalsFrame();
    QGroupBox* feeFrame();

    /// Flags are in the form of `COLVS`. Missing ones are false, and those beyond the boxes are dropped.
    void setFlags(const QString& flags);
    QString flags() const;

private:
    QLayout* descriptionChoice();

    std::array<QCheckBox*, main_field::userField + 1> boxes_{};
};

} // namespace velumo
