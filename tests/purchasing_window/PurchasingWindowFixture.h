#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/ui/core/Services.h"
#include "support/CompanyFixture.h"

namespace vesk::purchasing {
class frmPurchasingOptions;
}

// A purchasing setup of the sample company, its options row made as the list window makes it, and the
// options window handed the setup as the list window hands it over.
class PurchasingWindowTest : public ShellWindowTest {
protected:
    PurchasingWindowTest();

    vesk::db::Database& company() { return session.dbCompany; }
    // A field of the setup's options row, and of its process row.
    vesk::Value field(const char* name);
    vesk::Value processField(const char* name);
    void setField(const char* name, const vesk::Value& value);
    // The rows of a selection set, in order.
    QStringList set(const QString& name);
    // The window handed the setup, with `currentCombo` as the current list.
    vesk::purchasing::frmPurchasingOptions&
    openOptions(const QString& currentCombo = QStringLiteral("Combo #"));
    // The setup ordering what one vendor's items were used, the forecast counted from "Start at:" to
    // "End at:".
    void forecastForOneVendor();
    qint32 listCount();

    qint32 process = 0;
    qint32 options = 0;
};

// The combo number of the one buy list on file.
QString buyListOnFile(vesk::db::Database& company);
// What a run that made the one list `combo` tells, in the words of the list window's Process Setups tab.
vesk::ui::Message oneListCreated(const QString& combo);
