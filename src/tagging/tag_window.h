// A tagging window: the user chooses codes by description or by range, sees them in a preview and tags them.
// It serves the companion code sets as it is; the session table's window adds further tabs.
#pragma once

#include "tagging/criteria.h"
#include "tagging/range_box.h"
#include "tagging/tag_window_traits.h"
#include "ui/data_grid.h"
#include "ui/search_controls.h"
#include "ui/window.h"

#include <QRadioButton>
#include <QTabWidget>

#include <map>

namespace velumo {

class TagWindow : public Window {
public:
    TagWindow(const Desktop& desktop, CodeSetId set);

protected:
    /// The options of all tabs are one group. The values number the controls.
    enum class Criterion { Description, Range, UserFees, Specialty, Frequencies, GapCodes, Status };

    struct Tab {
        QString caption;
        QLayout* fields;
        ExclusionBox* exclusion; ///< May be null.
        QPushButton* start;
        std::optional<Criterion> criterion; ///< Chosen along with the tab.
    };

    const TagTarget& target() const { return target_; }
    Criterion criterion() const { return criterion_; }
    QTabWidget& tabs() const { return *tabs_; }

    QRadioButton* option(Criterion criterion, const QString& caption);
    /// "And Exclude" for the tab that is added next.
    ExclusionBox* exclusionBox() const;
    QPushButton* startButton(int index, std::function<void()> search);
    void addTab(const Tab& tab);
    void choose(Criterion criterion);

    /// Counts the codes and, when there are any, shows them and asks whether to tag them.
    void preview(Listing codes, const QString& countLead = "This search found");

    void keyPressEvent(QKeyEvent* event) override;

private:
    void addDescriptionTab();
    void addRangeTab();
    QGroupBox* previewFrame();

    bool hasDescription() const;
    void searchDescription(const QString& exclusion);
    void searchRange(const QString& exclusion);

    void openresults();
    void closeresults();
    void setPreviewShown(bool shown);
    void tagPreview();
    void dropPreview();
    void clearAll();

    const TagTarget target_;
    const TagWindowTraits& traits_;
    Criterion criterion_ = Criterion::Description;
    std::map<Criterion, QRadioButton*> options_;

    QTabWidget* tabs_;
    HistoryBox* description_;
    RangeBox* firstCode_;
    RangeBox* lastCode_;

    RecordView* previewed_; ///< Its listing is the criterion that Yes tags.
    QLabel* count_;
    DataGrid* grid_;
    QLabel* question_;
    QPushButton* yes_;
    QPushButton* no_;
    QPushButton* clear_;
    QPushButton* close_;
};

} // namespace velumo
