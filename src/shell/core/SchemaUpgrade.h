#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"

// Brings databases written by earlier versions to the layout this version uses.
namespace vesk::shell {

// Upgrades an open company database once per program version: when its `File Log` has no row that
// begins with this version's number, it adds "<version text> Database Upgraded" and runs every
// upgrade step. The row and the steps are one transaction: a failing step leaves the database as
// it was, so the next opening tries again. At every opening, whatever the version, the file's indexes
// are first brought to this version's layout: those it lacks are created and those an earlier layout
// had and this one drops are dropped, in one transaction of their own, shown by `progress` while it
// runs. A file whose indexes cannot be changed then is used as it is and the user told why.
void UpgradeCompanyDatabase(db::Database& dbCompany, const QString& strVersionText, Progress& progress);
// The same, showing nothing while it runs.
void UpgradeCompanyDatabase(db::Database& dbCompany, const QString& strVersionText);

// Runs one named upgrade step; a name it does not know does nothing.
void RunUpgradeStep(db::Database& dbCompany, const QString& varStepName);

// Upgrades the system database "vesksys.mdb" of the program folder when called with
// "LinesPerPage" (anything else does nothing), deciding by the shape of `User's Companies`.
void UpgradeSystemDatabase(const QString& varStepName, const QString& programFolder);

// Adds an auto-numbered Long field unless the table has a field of exactly that name.
void AddAutoNumberField(db::Database& database, const QString& strTableName, const QString& strFieldName);
// Sets a field's validation rule, its validation text and whether it allows the empty text.
void SetFieldValidation(db::Database& database, const QString& strTableName, const QString& strFieldName,
                        const QString& strValidationRule, const QString& strValidationText,
                        bool allowZeroLength);
void SetFieldDefault(db::Database& database, const QString& strTableName, const QString& strFieldName,
                     const QString& strDefaultValue);
// Makes a text field longer through a temporary field, which leaves the field last in the table.
void WidenTextField(db::Database& database, const QString& table, const QString& field, int size);

// The text the upgrade gives a stored query; `earlierForm` asks for the form with Left$ that the
// step "ListBodiesQuery" sets.
QString upgradeQuerySql(const QString& queryName, bool earlierForm = false);

} // namespace vesk::shell
