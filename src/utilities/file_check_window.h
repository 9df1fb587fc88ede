// Shows which runtime files a Windows system folder holds, and copies their versions to the clipboard.
#pragma once

#include "ui/window.h"

class QLineEdit;

namespace velumo {

class frmSysCheck : public Window {
public:
    explicit frmSysCheck(const Desktop& desktop);

private:
    struct FileRow {
        QLineEdit* location;
        QLineEdit* version;
    };

    QLayout* makeRows();
    void CheckRuntimeFiles(const QString& folder);
    /// Gives whether the folder is a system folder.
    bool fillRows(const QString& folder);
    void copyReport();

    std::vector<FileRow> rows_; ///< In the order of runtimeFiles().
    QPushButton* copy_;
};

} // namespace velumo
