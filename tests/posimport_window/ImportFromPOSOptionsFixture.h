#pragma once

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringList>

#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport/window/frmImportFromPOS.h"
#include "posimport_window/PosImportWindowFixture.h"

namespace pos_options_test {

using namespace vesk;
using namespace vesk::lists;
using posimport::frmImportFromPOS;
using ui::Answer;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

// The point-of-sale import's options window opened on a new setup from the list window's Process Setups
// tab, with the steps a user takes in it.
class ImportFromPOSOptionsTest : public PosImportWindowTest {
protected:
    static constexpr int ProcessSetupsTab = 3;
    static constexpr int importTypePosition = 6;

    // A new import setup on the Process Setups tab, its options window opened by the options button.
    frmImportFromPOS& openOptions()
    {
        addStockList(QStringLiteral("OH"), 1);
        frmListMain& list = openListWindow(QStringLiteral("OH00000001"));
        ui::testing::chooseTab(control<ui::TabStrip>(list, QStringLiteral("VSIndexMain")), ProcessSetupsTab);
        letEventsRun();
        ui.answerMessage(Answer::Yes);
        clickButton(list, "cmdNewProcess");
        ui::testing::chooseEntry(control<ui::ComboBox>(list, QStringLiteral("cboProcessType")),
                                 importTypePosition);
        m_setup = control<ui::DataControl>(list, QStringLiteral("datProcess"))
                      .recordset()
                      .value(u"Number")
                      .toLong();
        clickButton(list, "cmdSetProcessOptions");
        letEventsRun();
        ui.clearCalls();
        return frmImportFromPOS::instance();
    }

    // The window closed and opened again on the setup: it shows the row and the set afresh.
    frmImportFromPOS& reopen(frmImportFromPOS& window)
    {
        window.Unload();
        letEventsRun();
        return openOnSetup();
    }
    // The window closed where it is open, the setup's override date and time stored as given, and the window
    // opened again on the setup.
    frmImportFromPOS& reopenOverriding(const QString& date, const QString& time)
    {
        if (frmImportFromPOS::isLoaded())
            frmImportFromPOS::instance().Unload();
        letEventsRun();
        company().execute(QStringLiteral("UPDATE [General Setups] SET M1 = ?, M2 = ? WHERE [Number] = ?"),
                          {Value(date), Value(time), Value(m_setup)});
        return openOnSetup();
    }
    frmImportFromPOS& openOnSetup()
    {
        frmImportFromPOS& window = frmImportFromPOS::instance();
        window.setTag(QString::number(m_setup));
        window.Show();
        letEventsRun();
        return window;
    }

    QString setupFields(const QString& fields)
    {
        return column(QStringLiteral("SELECT ") + fields +
                      QStringLiteral(" FROM [General Setups] WHERE [Number] = ") + QString::number(m_setup))
            .value(0);
    }
    QString linkFields(const QString& fields)
    {
        return column(QStringLiteral("SELECT ") + fields +
                      QStringLiteral(" FROM [POS Register Types] WHERE [Register Type] = 'UNIV'"))
            .value(0);
    }
    void setModule(const QString& module, const QString& settings = QStringLiteral("Null"))
    {
        company().execute(QStringLiteral("UPDATE [POS Register Types] SET [Module] = ?, [Setting 1] = %1, "
                                         "[Setting 2] = Null WHERE [Register Type] = 'UNIV'")
                              .arg(settings),
                          {Value(module)});
    }
    static QCheckBox& box(frmImportFromPOS& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chk"), index);
    }
    static ui::TextBox& setting(frmImportFromPOS& window, int number)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtSetting"), number);
    }
    static ui::ComboBox& links(frmImportFromPOS& window)
    {
        return control<ui::ComboBox>(window, QStringLiteral("cboLinks"));
    }
    static void leave(QWidget& widget)
    {
        widget.setFocus();
        letEventsRun();
        ui::testing::pressKey(widget, Qt::Key_Tab);
        letEventsRun();
    }
    // Ticks "Select all links" and shows the link UNIV.
    static void showUniv(frmImportFromPOS& window)
    {
        if (!box(window, 8).isChecked())
            click(box(window, 8));
        ui::testing::chooseEntry(links(window), QStringLiteral("UNIV"));
        letEventsRun();
    }
    // The universal file of one sale of item 101 on 3/15/2012 in `folder`, written afresh.
    static bool writeUniversalFile(const QString& folder)
    {
        QFile sales(folder + QStringLiteral("UNIVFILE.TXT"));
        if (!sales.open(QIODevice::WriteOnly))
            return false;
        QByteArray line(126, ' ');
        line.replace(11, 4, "2012")
            .replace(16, 5, "03/15")
            .replace(55, 3, "101")
            .replace(105, 1, "4")
            .replace(116, 5, "44.00");
        sales.write(line + "\r\n");
        return true;
    }
    // The setup reading the universal file of `folder` into lists, without the link listing.
    void importUniversalFile(frmImportFromPOS& window, const QString& folder)
    {
        click(box(window, 0)); // make lists
        click(box(window, 2)); // no link listing
        showUniv(window);
        ui::TextBox& pathBox = control<ui::TextBox>(window, QStringLiteral("txtPath"));
        ui::testing::replaceText(pathBox, folder);
        leave(pathBox);
        ui::testing::replaceText(setting(window, 1), QStringLiteral("TXT"));
        leave(setting(window, 1));
    }

    QString exportsFolder() const
    {
        const QString folder = path(QStringLiteral("exports")) + u'/';
        QDir().mkpath(folder);
        return folder;
    }
    // An import of the universal file of `folder` into lists, overriding the files' dates by 3/8/2022
    // 9:30, stored.
    frmImportFromPOS& openOverridingImport(const QString& folder)
    {
        setModule(QStringLiteral("Korvane Universal File"));
        frmImportFromPOS& window = openOptions();
        importUniversalFile(window, folder);
        click(control<QAbstractButton>(window, QStringLiteral("opt"), 1)); // override the files' dates
        ui::TextBox& date = control<ui::TextBox>(window, QStringLiteral("txtDate"));
        ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtTime")),
                                 QStringLiteral("9:30"));
        ui::testing::replaceText(date, QStringLiteral("3/8/2022"));
        leave(date);
        EXPECT_EQ(setupFields(QStringLiteral("M1")), QStringLiteral("3/8/2022"));
        return window;
    }
    // The dates of the sales lists made, in their order.
    QStringList salesListDates()
    {
        QStringList dates;
        db::Recordset headers = company().openRecordset(
            QStringLiteral("SELECT [Date] FROM [List Headers] WHERE [Type] = 'SS' ORDER BY [Serial Number]"),
            db::RecordsetType::Snapshot);
        for (; !headers.eof(); headers.moveNext())
            dates << shortDateText(headers.value(0).toDate());
        return dates;
    }

    qint32 m_setup = 0;
};

} // namespace pos_options_test
