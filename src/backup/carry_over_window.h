// The window that carries schedules and frequencies over from a prior year's database, with its drive search.
#pragma once

#include "backup/carry_over.h"
#include "backup/drive_search.h"
#include "ui/busy.h"
#include "ui/window.h"

#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

namespace velumo {

class WinSeek : public Window {
public:
    WinSeek(const Desktop& desktop, std::vector<Drive> drives);

    /// The window stays while a search runs.
    void reject() override;

private:
    enum class Search { Idle, Running, Done };

    void arrange();

    void SelectPriorDatabase();
    std::optional<QString> askForPriorDatabase();
    QString startingFolder() const;
    void copyChosenSession();

    void pressSearch();
    void beginSearch();
    void searchNextDrive();
    void searchNextFolder();
    void endSearch();

    QPushButton* import_;
    QPushButton* continue_;
    QGroupBox* instructions_ = nullptr;
    QGroupBox* sessionFrame_ = nullptr;
    QListWidget* sessionList_ = named<QListWidget>("List1");
    QProgressBar* bar_ = named<QProgressBar>("ProgressBar1");
    QWidget* progressPanel_ = nullptr;
    QString priorPath_;
    std::vector<PriorSession> sessions_;

    QPushButton* searchButton_;
    QPushButton* exitButton_;
    QWidget* searchButtons_ = nullptr;
    QWidget* results_ = nullptr;
    QLabel* status_ = label({}, "Label2");
    QListWidget* foundFiles_ = named<QListWidget>("lstFoundFiles");
    Search search_ = Search::Idle;
    std::vector<Drive> drivesLeft_;
    std::optional<DriveSearch> walk_;
    std::optional<BusyCursor> busy_;
    QTimer pace_;
};

} // namespace velumo
