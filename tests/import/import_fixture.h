// A program with the two imports, and a folder of the user's own for the files to import.
#pragma once

#include "formats/access/access_writer.h"
#include "import/windows.h"
#include "support/gui.h"
#include "support/rows.h"
#include "support/test_desktop.h"

namespace velumo {

inline const QString fees = "ImportUserFees";
inline const QString frequencies = "ImportUserFrequencies";
inline const QString partlyImported =
    "File Imported Successfully.\r\nSome records were not imported.  See log for details.";

class ImportTest : public testing::Test, public TestDesktop {
protected:
    ImportTest() { defineImportWindows(windows); }

    /// Runs a command on a file and gives the messages after its note, joined by "|".
    QString run(const QString& command, const QString& path)
    {
        prompts.answers = {true};
        prompts.files = {{path}};
        windows.open({command});
        return prompts.takeTexts().mid(1).join('|');
    }

    /// The same, pressing Continue in the table chooser when it is an Access file.
    QString importFile(const QString& command, const QString& path)
    {
        std::optional<WhenShown> chooser;
        if (path.endsWith("mdb"))
            chooser.emplace("frmTableSelect", [](QWidget& window) { click(window, "Command1(0)"); });
        return run(command, path);
    }

    QString importText(const QString& command, const QByteArray& content)
    {
        return run(command, files.write("values.csv", content));
    }

    /// An Access database whose tables have text columns, named by their first rows.
    QString accessFile(const std::vector<std::pair<QString, Rows>>& tables) const
    {
        const QString path = files.file("values.mdb");
        AccessWriter writer(path);
        for (const auto& [name, rows] : tables) {
            Columns columns;
            for (const Value& heading : rows.front())
                columns.push_back({.name = heading.text()});
            RowSink& sink = writer.addTable({.name = name, .columns = columns});
            for (size_t i = 1; i < rows.size(); ++i)
                sink.write(rows[i]);
        }
        writer.commit();
        return path;
    }

    QString sessionTable() const { return state.session().strSessionTable; }

    /// The key and the given columns of the codes in which one of those is neither 0 nor Null.
    Rows filled(const QStringList& columns)
    {
        return db.rows(QString("SELECT CODEMOD, %1 FROM %2 WHERE %3 <> 0 ORDER BY CODEMOD")
                           .arg(columns.join(", "), sessionTable(), columns.join(" <> 0 OR ")));
    }

    Rows wholeSession() { return db.rows("SELECT * FROM " + sessionTable()); }
    QString log() const { return QString::fromLatin1(contentOf(home.file("ImportErr.log"))); }

    ScratchFolder files;
};

} // namespace velumo
