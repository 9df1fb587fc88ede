// Changes the current session's locality and conversion factor. They are stored only by Apply.
#pragma once

#include "sessions/rbrvs_settings.h"
#include "ui/window.h"

#include <QLineEdit>

#include <array>

namespace velumo {

class frmRbrvs : public Window {
public:
    explicit frmRbrvs(const Desktop& desktop);

private:
    static QLabel* areaDisplay();
    QGroupBox* makeGeography();
    QGroupBox* makeBonus();
    QGroupBox* makeFactors();

    void load();
    void showSettings(const RbrvsSettings& settings);
    void showLocality(const Locality& locality);
    void changeLocality();
    void restoreDefaults();
    void apply();

    /// As shown, except for the conversion factor, which is in its box.
    RbrvsSettings settings_;
    QLabel* session_ = bold(label({}, "dspSession"));
    /// A locality's name can be longer than a line.
    QLabel* area_ = areaDisplay();
    std::array<QLineEdit*, 3> gpcis_;
    QLineEdit* zip_;
    QLineEdit* effectiveDate_;
    QLabel* bonusStatus_ = blue(label({}, "gpcitxt(5)"));
    QLabel* zipHint_ = nullptr;
    QWidget* zipFields_ = nullptr;
    QLineEdit* factor_ = named<QLineEdit>("rbrvscf");
    std::array<QWidget*, 3> notForOpps_{};
};

} // namespace velumo
