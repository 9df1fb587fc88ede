// What all windows share: the database, the current session and view, and the record views behind the main
// window's grids. Windows change it through its operations and follow its signals.
#pragma once

#include "app/session.h"
#include "app/view.h"
#include "db/record_view.h"
#include "platform/program_folder.h"

#include <QObject>

#include <array>
#include <memory>

namespace velumo {

/// An entry of the ASC view's wage-index list.
struct WageArea {
    QString name;
    QString notes;
    double index = 1;
};

/// The first is the user's own index.
std::vector<WageArea> readWageAreas(Database& db);

class AppState : public QObject {
    Q_OBJECT

public:
    AppState(ProgramFolder folder, Database store);

    const ProgramFolder& folder() const { return folder_; }
    Database& dbMain() const { return db_; }

    /// A column of the one row of `PARMS_CL`, as stored now.
    Value parameter(const QString& name) const;
    void setParameters(const Assignments& values);

    /// Loads the current session of a database that has been set up, and opens the RBRVS view. A stored
    /// session or state that does not exist is replaced by the first session or the starting state.
    void begin();

    // The current session

    const Session& session() const { return session_; }
    /// A column of its row, as stored now.
    Value sessionSetting(const QString& name) const;
    /// Stores values in its row. Call RefreshGrid() when they bear on fees or columns.
    void setSessionSettings(const Assignments& values);
    /// Makes another session the current one. On failure the previous one stays.
    void switchSession(const QString& name);

    // The view

    View view() const { return view_; }
    /// Shows all codes of a view. On failure the previous view is entered again.
    void setView(View view);
    bool taggedOnly() const { return taggedOnly_; }
    /// Shows only the tagged codes of the view, or all again. With no tagged code, and always in the OPPS
    /// view, asking for the tagged ones gives false and shows all.
    bool setTaggedOnly(bool tagged);

    /// All codes of a set, priced as now chosen. For RBRVS that is the OPPS table in the OPPS view.
    Listing listing(CodeSetId id) const;
    /// The record view behind a set's grid. A companion set's is opened when its view is first shown.
    RecordView& records(CodeSetId id) const { return *records_[static_cast<size_t>(id)]; }
    RecordView& currentRecords() const { return records(codeSetOf(view_)); }
    /// The code, without modifier, on which the view stands.
    QString currentCode() const;

    /// The refresh request, for whoever has changed settings, captions or codes: reloads the session's values
    /// and queries the view again, staying on the current code.
    void RefreshGrid();

    // What the companion code sets are priced with

    QString state(CodeSetId id) const;
    std::vector<WageArea> wageAreas() const { return readWageAreas(db_); }
    double wageIndex() const;
    double baseRate() const;

Q_SIGNALS:
    /// Another session is the current one; refreshed() follows.
    void sessionSwitched();
    /// For whoever makes, renames or drops a session to emit.
    void sessionListChanged();
    void sessionSettingsChanged();
    void parametersChanged();
    /// The old view is still in place, but is about to be left.
    void viewLeaving();
    void viewChanged();
    void taggedOnlyChanged();
    /// The session's values have been loaded and the view queried again.
    void refreshed();
    /// For whoever must end the program to emit, as after a restore.
    void exitRequested();

private:
    void storeLocalityOf(const Session& session);
    void openRecords(RecordView::Landing landing);

    ProgramFolder folder_;
    mutable Database db_;
    std::array<std::unique_ptr<RecordView>, allCodeSets.size()> records_;
    Session session_;
    View view_ = View::RBRVS;
    bool taggedOnly_ = false;
};

} // namespace velumo
