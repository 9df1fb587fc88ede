// The frame with a code's payment indicators. Narrow, it shows the OPPS cap alone; wide, all of them.
#pragma once

#include "main_window/main_panel.h"

#include <span>

class QGridLayout;

namespace velumo {

class DetailFrame : public MainPanel {
    Q_OBJECT

public:
    explicit DetailFrame(const Desktop& desktop);

    bool isWide() const { return wide_; }
    void setWide(bool wide);
    /// Shows the main records' current row, or nothing when that is not the view's code.
    void showCode(bool inSession);

    struct Indicator {
        const char* caption;
        int captionIndex;
        const char* valueName;
        const char* field; ///< Null for the two capped fees.
    };

Q_SIGNALS:
    void toggled();

private:
    struct Pair {
        QLabel* caption;
        QLabel* value;
        const char* field;
    };

    QGridLayout* addPairs(std::span<const Indicator> indicators);
    QString caption() const;
    void showCap(bool inSession);

    RecordView& codes_;
    std::vector<Pair> pairs_; ///< The first three are the cap and its two fees.
    QPushButton* oppsHelp_;
    QPushButton* more_;
    QWidget* furtherColumns_;
    QWidget* billable_;
    QGroupBox* frame_;
    bool wide_ = false;
};

} // namespace velumo
