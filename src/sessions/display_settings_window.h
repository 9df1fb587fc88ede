// The main screen's display settings. The session's columns and captions are stored by Apply; the colours and
// the export folder, which all sessions share, as soon as they are chosen.
#pragma once

#include "sessions/column_boxes.h"
#include "ui/window.h"

#include <QLineEdit>

namespace velumo {

class frmGridSet : public Window {
public:
    explicit frmGridSet(const Desktop& desktop);

private:
    /// A box with the user's own name for a column of the main grid.
    struct Caption {
        QLineEdit* box;
        int field;
        QString setting; ///< Its column in `SESSIONS`.
        const char* refusal;
    };

    QGroupBox* makeSchedules();
    QGroupBox* makeFrequencies();
    QGroupBox* makeUserField();
    QGroupBox* makeExportPath();
    QLineEdit* addCaption(const Caption& caption);
    void guardAgainstEmpty(QLineEdit* box, const char* refusal);

    void loadSession();
    void restoreDefaults();
    void apply();
    void selectFolder();
    void storeFolder();

    ColumnBoxes columns_{this};
    std::vector<Caption> captions_;
    QLabel* session_ = bold(label({}, "Label1"));
    QLineEdit* folder_ = named<QLineEdit>("OText(0)");
    QCheckBox* folderStored_ = named<QCheckBox>("Check1", "Save as default export path");
};

} // namespace velumo
