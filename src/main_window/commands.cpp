#include "main_window/commands.h"

namespace velumo {
namespace {

using Items = std::vector<MenuItem>;
using enum Instance;
using enum Modality;

const MenuItem separator;

MenuItem submenu(QString name, QString caption, Scope scope, Items items)
{
    return {std::move(name), std::move(caption), {}, scope, std::move(items)};
}

MenuItem hidden(MenuItem item)
{
    item.hidden = true;
    return item;
}

Items exportItems()
{
    const auto table = [](int number) { return Opening{"frmExportOther", Loaded, Modeless, number}; };
    return {{"mnuFileExport(0)", "Export Session", Opening{"frmExportInfo"}, Scope::RBRVS},
            {"mnuFileExport(1)", "DMEPOS Codes", table(0), Scope::DMEPOS},
            {"mnuFileExport(2)", "Lab Fees", table(1), Scope::LabFees},
            {"mnuFileExport(3)", "J-Codes", table(2), Scope::JCodes},
            {"mnuFileExport(4)", "ASC Codes", table(3), Scope::ASC},
            {"mnuFileExport(5)", "DRG Codes", table(4), Scope::DRG},
            {"mnuFileExport(6)", "Localities", table(5), Scope::BothRBRVS},
            {"mnuFileExport(7)", "Zip Codes", table(6), Scope::BothRBRVS},
            {"mnuFileExport(8)", "OPPS Export", Opening{"frmExportOPPS"}, Scope::OPPS}};
}

Items nationalExportItems()
{
    return {{"mnu_WizExport", "Table Export Wizard", Opening{"frmExportWiz"}},
            {"mnuExportWizBeta", "Table Export Wizard (Beta)", Opening{"frmExportWizBeta"}},
            {"mnu_RBRVSExportUtility", "RBRVS Facility and NonFacility Fee Export (by Code)",
             Opening{"frmExportWiz2"}},
            {"mnu_RBRVSExportUtilityPF", "RBRVS Facility and NonFacility Fee Export (by Loc/Carrier) Beta",
             Opening{"frmExportWiz3"}}};
}

Items fileItems()
{
    return {
        {"mnufile(0)", "Import User Defined Fees (S1-S5)", Opening{"ImportUserFees"}, Scope::RBRVS},
        {"mnufile(1)", "Import User Defined Frequencies (Freq1 - Freq5)", Opening{"ImportUserFrequencies"},
         Scope::RBRVS},
        {"mnufile(2)", "Update S1-S5 and Freq1-Freq5 from a Prior Year's version of RBRVS Velumo",
         Opening{"WinSeek", Loaded, Modal}},
        separator,
        submenu("mnufile(4)", "Export", Scope::Always, exportItems()),
        {"mnufile(5)", "Delete / Rename Session", Opening{"frmDropSession"}, Scope::RBRVS},
        submenu("mnufile(6)", "National Access Table Export Wizard", Scope::BothRBRVS, nationalExportItems()),
        {"mnufile(7)", "WLT Export Wizard", Opening{"frmExportWLT"}, Scope::NotOPPS},
        {"mnufile(8)", "Elligence Export Wizard", Opening{"frmExportELIG"}, Scope::NotOPPS},
        separator,
        {"mnufile(10)", "Backup/Restore", Opening{"frmBackup"}},
        separator,
        {"mnufile(12)", "Exit", OwnCommand::Exit}};
}

Items editItems()
{
    return {{"mnuEdit(0)", "&Find (key word or code)", Opening{"frmSearch", Fresh, Modal}},
            separator,
            {"mnuEdit(2)", "Toggle View Tagged Only", OwnCommand::ToggleTagged}};
}

Items settingsItems()
{
    return {{"mnuSettings(0)", "Main Grid and Screen Settings", Opening{"frmGridSet", Loaded, Modal},
             Scope::RBRVS},
            {"mnuSettings(1)", "RBRVS Settings", Opening{"frmRbrvs", Loaded, Modal}},
            separator,
            {"mnuSettings(3)", "Code Tagging", Opening{"frmTag", Fresh, Modal}},
            {"mnuSettings(4)", "Clear All Tagged Items", OwnCommand::ClearAllTags},
            {"mnuSaveTagList", "Save/Load Tagged List", Opening{"frmListSave"}, Scope::RBRVS}};
}

Items reportItems()
{
    const auto report = [](int index, const QString& caption) {
        return MenuItem{element("mnuReports", index), caption, Opening{"frmReportz", Fresh, Modal, index}};
    };
    Items items;
    for (const char* fields :
         {"Description, Total Non Facility RBRVS Units, Non Facility Participating Fee",
          "Description, Total Non Facility RBRVS Units, Non Facility Non Participating Fee",
          "Description, Total Non Facility RBRVS Units, Non Facility Limiting Fee",
          "Description, Total Facility RBRVS Units, Facility Participating Fee",
          "Description, Total Facility RBRVS Units, Facility Non Participating Fee",
          "Description, Total Facility RBRVS Units, Facility Limiting Fee",
          "User Schedules S1, S2, S3, S4, and S5",
          "Total Non Facility RBRVS Units, Non Facility Participating Fee",
          "Total Non Facility RBRVS Units, Non Facility Non-Participating Fee",
          "Total Non Facility RBRVS Units, Non Facility Limiting Fee",
          "Total Facility RBRVS Units, Facility Participating Fee",
          "Total Facility RBRVS Units, Facility Non-Participating Fee",
          "Total Facility RBRVS Units, Facility Limiting Fee"}) {
        const auto index = static_cast<int>(items.size());
        items.push_back(report(index, QString("%1. Code, Mod, %2").arg(index + 1).arg(fields)));
    }
    items.insert(items.end(), {separator,
                               report(14, "Custom Fee Reports"),
                               separator,
                               {"mnuReports(16)", "Utilization/Frequency Analysis Reports",
                                Opening{"frmAnal", Fresh, Modal}, Scope::RBRVS}});
    return items;
}

Items featureItems()
{
    return {
        {"mnuSpecial(0)", "Utilization/Frequency Analysis", Opening{"frmAnal", Fresh, Modal}, Scope::RBRVS},
        {"mnuSpecial(1)", "Fee Manager", Opening{"frmSchedules", Fresh}}};
}

Items referenceItems()
{
    return {{"mnuReferences(0)", "Medicare Carriers", HelpPage{HelpBook::Reference, 40}},
            {"mnuReferences(1)", "State Insurance Commisioners", HelpPage{HelpBook::Reference, 20}},
            {"mnuReferences(2)", "State License Departments", HelpPage{HelpBook::Reference, 10}},
            {"mnuReferences(3)", "State Workers Compensation", HelpPage{HelpBook::Reference, 30}}};
}

Items helpItems()
{
    return {
        {"mnuhelp(0)", "Help Topics", HelpPage{HelpBook::Main, 20}},
        hidden({"mnuhelp(1)", "Help Index", HelpPage{HelpBook::Main, 10}}),
        {"mnuhelp(2)", "Ordering Updates", HelpPage{HelpBook::Main, 420}},
        {"mnuhelp(3)", "Disclaimer", HelpPage{HelpBook::Main, 900}},
        submenu("mnuhelp(4)", "&Upgrades", Scope::Always,
                {{"mnuupgrades(1)", "Data Upgrade", Opening{"frmDataUpdate2"}},
                 {"mnuupgrades(2)", "Gap Code Update", Opening{gapUpdateWindow}}}),
        {"mnuhelp(5)", "About", Opening{"frmAbout", Loaded, Modal}},
        separator,
        {"menuSysFileCheck", "&System File Check", Opening{"frmSysCheck", Fresh, Modal}},
        submenu("mnu_Password", "&Password", Scope::Always,
                {{"mnu_SetPassword", "Set/Change Password Utility", Opening{"SetPassword", Fresh, Modal}},
                 {"mnu_Unset_Password", "Unset Password Utility", Opening{"UnsetPassword", Fresh, Modal}}})};
}

void addWindowName(QStringList& names, const Command& command)
{
    if (const auto* opening = std::get_if<Opening>(&command))
        names += opening->name;
}

void addWindowNames(QStringList& names, const Items& items)
{
    for (const MenuItem& item : items) {
        addWindowName(names, item.command);
        addWindowNames(names, item.items);
    }
}

} // namespace

bool covers(Scope scope, View view)
{
    switch (scope) {
    case Scope::RBRVS:
        return view == View::RBRVS;
    case Scope::OPPS:
        return view == View::OPPS;
    case Scope::BothRBRVS:
        return codeSetOf(view) == CodeSetId::RBRVS;
    case Scope::NotOPPS:
        return view != View::OPPS;
    case Scope::NotDRG:
        return view != View::DRG;
    case Scope::DMEPOS:
        return view == View::DMEPOS;
    case Scope::LabFees:
        return view == View::LabFees;
    case Scope::JCodes:
        return view == View::JCodes;
    case Scope::ASC:
        return view == View::ASC;
    case Scope::DRG:
        return view == View::DRG;
    case Scope::Always:
        break;
    }
    return true;
}

std::vector<MenuItem> menuTree()
{
    return {submenu("mnumain(0)", "&File", Scope::Always, fileItems()),
            submenu("mnumain(1)", "&Edit", Scope::BothRBRVS, editItems()),
            submenu("mnumain(2)", "&Settings", Scope::BothRBRVS, settingsItems()),
            submenu("mnumain(3)", "&Reports", Scope::BothRBRVS, reportItems()),
            submenu("mnumain(4)", "F&eatures", Scope::BothRBRVS, featureItems()),
            submenu("mnumain(5)", "Re&ferences", Scope::Always, referenceItems()),
            hidden({"mnumain(6)", "&Federal Register", OwnCommand::OpenFedRegPdf}),
            submenu("mnumain(8)", "&Help", Scope::Always, helpItems())};
}

std::vector<ToolButton> toolButtons(View view, bool taggedOnly)
{
    const QString& suffix = codeSet(codeSetOf(view)).table;
    const Opening reports =
        suffix.isEmpty() ? Opening{"frmReports", Loaded, Modal} : Opening{"frmReportOther", Fresh, Modal};
    return {{"Display", Picture::Display, Opening{"frmGridSet"}, Scope::RBRVS},
            {"RBRVS", Picture::Settings, Opening{"frmRbrvs", Fresh}, Scope::BothRBRVS},
            {taggedOnly ? "View All" : "View Tagged", taggedOnly ? Picture::AllCodes : Picture::TaggedCodes,
             OwnCommand::ToggleTagged},
            {"Tag/Filter", Picture::Tag, Opening{"frmTag" + suffix, Fresh, Modal}},
            {"Find/Search", Picture::Find, Opening{"frmSearch" + suffix, Fresh}},
            {"Fee Manager", Picture::Fees, Opening{"frmSchedules" + suffix, Fresh}},
            {"Utilization", Picture::Chart, Opening{"frmAnal", Fresh}, Scope::RBRVS},
            {"Reports", Picture::Printer, reports, Scope::NotDRG}};
}

QStringList windowsOpenedByName()
{
    QStringList names{newSessionWindow, crosswalkWindow, quickViewWindow};
    addWindowNames(names, menuTree());
    for (const View view : allViews) {
        for (const ToolButton& button : toolButtons(view, false))
            addWindowName(names, button.command);
    }
    names.removeDuplicates();
    return names;
}

} // namespace velumo
