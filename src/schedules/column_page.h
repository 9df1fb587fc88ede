// The two tabs of the RBRVS schedule manager: the same actions, on the schedules and on the frequencies.
#pragma once

#include "schedules/column_run.h"
#include "schedules/manager_controls.h"
#include "ui/window.h"

#include <QButtonGroup>
#include <QCheckBox>

namespace velumo {

class ColumnPage : public QWidget {
public:
    /// Starts afresh for the current session and view.
    virtual void load();
    /// Goes back to Copy.
    void restart();
    virtual ColumnRun choices() const;

protected:
    /// The names and texts in which the tabs differ.
    struct Design {
        UserColumns kind;
        std::array<int, 6> options; ///< The numbers of the four actions' buttons, then Import's and Export's.
        QString subject;            ///< What is imported and exported.
        QString sourceList;
        QString destinationList;
        QString warning;
        QString taggedOnly;
    };

    /// What a tab brings to the common layout.
    struct Pieces {
        QLabel* sourceCaption;
        QLayout* destinationCaption;
        QLayout* factors; ///< Shown for Calculate.
        QLayout* underActions;
    };

    ColumnPage(const Desktop& desktop, Design design);

    void arrange(const Pieces& pieces);
    virtual void showAction(Action action);

    const AppState& state_;
    ChoiceList* const source_;
    ChoiceList* const destination_;
    QButtonGroup* const options_;

private:
    QGroupBox* actionFrame();
    void optionChosen(int option);

    Prompts& prompts_;
    const Design design_;
    QCheckBox* const taggedOnly_;
    QLabel* const warning_;
    QWidget* sourcePanel_ = nullptr;
    QWidget* factorPanel_ = nullptr;
};

class SchedulePage : public ColumnPage {
public:
    SchedulePage(const Desktop& desktop, QWidget* runButton, QWidget* helpButton);

    void load() override;
    ColumnRun choices() const override;

private:
    void showAction(Action action) override;

    QLabel* const destinationCaption_;
    PercentageBox* const percentage_;
    ConversionFactorBox* const conversionFactor_;
};

class FrequencyPage : public ColumnPage {
public:
    explicit FrequencyPage(const Desktop& desktop);

    void load() override;
    ColumnRun choices() const override;

private:
    void showAction(Action action) override;

    QLabel* const destinationCaption_;
    QLabel* const clearCaption_;
    FactorBox* const percentage_;
};

} // namespace velumo
