#include "update/update_wizard.h"

#include "platform/ftp.h"
#include "ui/progress_window.h"
#include "update/data_update.h"
#include "update/update_server.h"
#include "update/web_page.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QScopeGuard>

namespace velumo {
namespace {

constexpr int textWidth = 6600;

QString dateText(QDate date)
{
    return date.isValid() ? date.toString("MM/dd/yyyy") : "Not given";
}

QString verdictOn(QDate offered, QDate installed)
{
    if (offered.isValid() && offered < installed)
        return "This update is OLDER than the data that you have.";
    if (offered.isValid() && offered == installed)
        return "You already have the data of this date.";
    return "Click Update to install it.";
}

QString completionText(const QStringList& keptOwnValues)
{
    QString text = "Data Update complete.  The application will need to be restarted.";
    if (!keptOwnValues.isEmpty()) {
        text += "\n\nThese sessions kept a conversion factor or GPCIs of their own. Check their RBRVS "
                "settings:\n" +
                keptOwnValues.join('\n');
    }
    return text;
}

} // namespace

frmDataUpdate2::frmDataUpdate2(const Desktop& desktop)
    : Window(desktop, "frmDataUpdate2", "Data Update"),
      verdict_(paragraph({}, textWidth, "lblVerdict")),
      back_(button("btnBack", "<< Back", [this] { showPage(0); })),
      next_(button("btnNext", "Next >>", [this] { findUpdate(); })),
      update_(button("btnUpdate", "Update", [this] { install(); }))
{
    pages_->addWidget(firstPage());
    pages_->addWidget(offerPage());
    QSizePolicy keepsItsRoom = bar_->sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    bar_->setSizePolicy(keepsItsRoom);
    setFixedLayout(
        column({pages_, row({activity_, {bar_, 1}}),
                row({gap, back_, next_, update_, button("btnCancel", "Cancel", [this] { close(); })})}));
    bar_->hide();
    showPage(0);
}

QWidget* frmDataUpdate2::firstPage()
{
    const QString shown = settings::updatesPage.shown();
    auto* link =
        named<QLabel>("Label2", QString(R"(&nbsp;<a href="updates">%1</a>)").arg(shown.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFont(QFont("Arial", 12, QFont::Bold));
    on(link, &QLabel::linkActivated, [this] { openWebPage(settings::updatesPage, prompts_); });

    return panel("firstPage",
                 column({paragraph("All updates for the current fiscal year are available on-line at no "
                                   "additional cost.  Use the link below:",
                                   textWidth, "Label1"),
                         link, gap,
                         paragraph("Click Next to look for an update. Without a connection you can choose an "
                                   "update database that you have downloaded.",
                                   textWidth)}));
}

QWidget* frmDataUpdate2::offerPage()
{
    auto* dates = new QFormLayout;
    dates->addRow("Installed data:", installedDate_);
    dates->addRow("Update:", offeredDate_);
    dates->addRow("From:", source_);
    return panel(
        "offerPage",
        column({dates, verdict_, gap,
                paragraph("Your tags, schedules, frequencies and notes are kept. The program must be "
                          "started again afterwards.",
                          textWidth)}));
}

void frmDataUpdate2::findUpdate()
{
    try {
        QDate offered;
        withProgress("Connecting",
                     [&](Progress& progress) { offered = fetchOfferedDate(state_.folder(), progress); });
        chosenFile_.clear();
        showOffer(offered);
    } catch (const FtpConnectionError& error) {
        chooseByHand(error.message());
    }
}

void frmDataUpdate2::chooseByHand(const QString& reason)
{
    prompts_.tell(reason + "\n\nYou can choose an update database on this computer instead.");
    const auto chosen = prompts_.chooseFileToOpen(
        {"Choose the Update Database", state_.folder().path(), {}, {"Update database (*.mdb)"}});
    if (!chosen)
        return;
    const QDate offered = updateDate(chosen->path);
    chosenFile_ = chosen->path;
    showOffer(offered);
}

void frmDataUpdate2::showOffer(QDate offered)
{
    const QDate installed = state_.parameter("dataupdate").date();
    installedDate_->setText(dateText(installed));
    offeredDate_->setText(dateText(offered));
    source_->setText(chosenFile_.isEmpty() ? settings::updateServer.value()
                                           : QFileInfo(chosenFile_).fileName());
    verdict_->setText(verdictOn(offered, installed));
    showPage(1);
}

void frmDataUpdate2::showPage(int page)
{
    const bool isOffer = page == 1;
    pages_->setCurrentIndex(page);
    back_->setEnabled(isOffer);
    next_->setEnabled(!isOffer);
    update_->setEnabled(isOffer);
    (isOffer ? update_ : next_)->setFocus();
}

void frmDataUpdate2::install()
{
    QString path = chosenFile_;
    try {
        if (path.isEmpty())
            withProgress("Downloading",
                         [&](Progress& progress) { path = fetchUpdate(state_.folder(), progress); });
    } catch (const FtpConnectionError& error) {
        return chooseByHand(error.message());
    }

    QStringList keptOwnValues;
    try {
        withProgress("Updating", [&](Progress& progress) {
            keptOwnValues = applyDataUpdate(state_.dbMain(), path, progress);
        });
    } catch (const Error& error) {
        return prompts_.tell("The update failed, and nothing was changed.\n\n" + error.message());
    }
    prompts_.tell(completionText(keptOwnValues));
    Q_EMIT state_.exitRequested();
}

void frmDataUpdate2::withProgress(const QString& activity, const std::function<void(Progress&)>& work)
{
    const auto hideProgress = qScopeGuard([this] {
        activity_->clear();
        bar_->hide();
    });
    activity_->setText(activity);
    bar_->show();
    BarProgress progress(*bar_);
    work(progress);
}

} // namespace velumo
