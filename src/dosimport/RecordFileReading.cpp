#include "dosimport/RecordFileReading.h"

#include <QDir>

#include "dosimport/ActivityRecords.h"
#include "dosimport/ItemRecords.h"
#include "dosimport/ListRecords.h"
#include "dosimport/NoteRecords.h"
#include "dosimport/RecordFile.h"
#include "dosimport/StructuredFile.h"

namespace vesk::dosimport {

namespace {

struct StructuredFile {
    const char16_t* baseName;
    const char16_t* label;
};

constexpr StructuredFile StructuredFiles[] = {
    {u"ADVBUILD", u""},
    {u"CHART", u"Chart of Accounts"},
    {u"LOCATION", u"Locations"},
    {u"NAME&ADD", u"Vendor and Customer"},
    {u"REGTYPE", u"POS Types"},
    {u"PREFRANK", u"Preference Ranks"},
    {u"PRDCLASS", u"Product Class"},
    {u"RECIPE", u"Recipe File"},
    {u"REFERENC", u"Reference Block"},
    {u"RPTCLASS", u"Report Class"},
    {u"STKCLASS", u"Stock Class"},
    {u"SUBST", u"Substitutes"},
    {u"PERDTYPE", u"Period Types"},
    {u"PERIOD", u"Time Periods"},
    {u"UNIT", u"Use Units"},
    {u"USE", u"Measures"},
};

const StructuredFile* structuredFile(const QString& baseName)
{
    for (const StructuredFile& file : StructuredFiles) {
        if (baseName == file.baseName)
            return &file;
    }
    return nullptr;
}

} // namespace

QStringList ReadDOSRecordFiles(const QString& folder, db::Database& system, db::Database& company,
                               Progress& progress)
{
    QStringList report;
    const auto inFolder = [&](const QString& name) { return fileInFolder(folder, name); };
    const QStringList listed = QDir(folder).entryList({QStringLiteral("*.TXT")}, QDir::Files | QDir::Hidden,
                                                      QDir::Name | QDir::IgnoreCase);
    for (const QString& name : listed) {
        if (!name.endsWith(u".txt", Qt::CaseInsensitive))
            continue;
        const QString baseName = name.section(u'.', 0, 0).toUpper();
        if (baseName == u"LISTBODY") {
            ReadListBodyRecords(inFolder(QStringLiteral("LISTBODY.TMP")), company, progress, report);
        } else if (baseName == u"LISTHEAD") {
            ReadListHeaderRecords(inFolder(QStringLiteral("LISTHEAD.TMP")), company, progress, report);
        } else if (baseName == u"SLSASSOC") {
            ReadSalesAssocRecords(inFolder(QStringLiteral("SLSASSOC.TMP")), company, progress, report);
        } else if (baseName == u"KEYRATIO") {
            ReadNoteRecords(folder, name, system, company, progress, report);
        } else if (const StructuredFile* file = structuredFile(baseName)) {
            const QString label = QString::fromUtf16(file->label);
            ReadStructuredFile(folder, name,
                               label.isEmpty()
                                   ? QStringLiteral("Converting File")
                                   : QStringLiteral("Converting ") + label + QStringLiteral(" File"),
                               system, company, progress, report);
        }
    }
    ReadItemRecords(inFolder(QStringLiteral("ITEM.TMP")), company, progress, report);
    ReadNoteRecords(folder, QStringLiteral("ITEMNOTE.TXT"), system, company, progress, report);
    ReadNoteRecords(folder, QStringLiteral("PRODNOTE.TXT"), system, company, progress, report);
    ReadActivityFileRecords(inFolder(QStringLiteral("ACTIVITY.TMP")), company, progress, report);
    return report;
}

} // namespace vesk::dosimport
