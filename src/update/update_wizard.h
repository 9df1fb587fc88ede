// The data update wizard: it finds an update on the server or on disk, shows its date, and applies it.
#pragma once

#include "app/progress.h"
#include "ui/window.h"

#include <QProgressBar>
#include <QStackedWidget>

namespace velumo {

class frmDataUpdate2 : public Window {
public:
    explicit frmDataUpdate2(const Desktop& desktop);

private:
    QWidget* firstPage();
    QWidget* offerPage();

    void findUpdate();
    void chooseByHand(const QString& reason);
    void showOffer(QDate offered);
    void showPage(int page);
    void install();
    /// Runs the work with the progress bar showing.
    void withProgress(const QString& activity, const std::function<void(Progress&)>& work);

    QStackedWidget* pages_ = named<QStackedWidget>("pages");
    QLabel* installedDate_ = label({}, "lblInstalled");
    QLabel* offeredDate_ = label({}, "lblOffered");
    QLabel* source_ = label({}, "lblSource");
    QLabel* verdict_;
    QLabel* activity_ = label({}, "lblActivity");
    QProgressBar* bar_ = named<QProgressBar>("ProgressBar1");
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* update_;
    QString chosenFile_; ///< Empty while the update is the server's.
};

} // namespace velumo
