// The controls that the find dialogs and the tagging windows have in common.
#pragma once

#include "db/database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace velumo {

/// A drop-down list whose text can also be typed. It is left as typed, and starts empty.
class EditableList : public QComboBox {
    Q_OBJECT

public:
    explicit EditableList(const QString& name, const QStringList& entries = {});

Q_SIGNALS:
    /// The Enter key, which goes no further.
    void entered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// A box for a search text that lists the earlier ones, newest first.
class HistoryBox : public EditableList {
public:
    /// The table has the one column `HISTTEXT`.
    HistoryBox(const QString& name, Database& db, QString table);

    /// Adds the text to the history, unless it already heads this box's list.
    void remember();

private:
    void FillHistory();

    Database& db_;
    QString table_;
};

/// "And Exclude": a check box, and the text box that it switches on.
class ExclusionBox : public QWidget {
public:
    ExclusionBox(const QString& checkName, const QString& caption, const QString& textName);

    /// Empty while the box is unchecked.
    QString text() const { return text_->text(); }

    QCheckBox* checkBox() const { return check_; }
    QLineEdit* textBox() const { return text_; }

private:
    void switchText(bool on);

    QCheckBox* check_;
    QLineEdit* text_;
};

} // namespace velumo
