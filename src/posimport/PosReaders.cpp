/*
 * Looks up the reader for a POS module in a fixed table and gives the readers shared helpers for
 * date settings, file text and progress. The lookup hands back a plain function pointer, to be
 * called with a ReaderInput and a RowSink. No state is kept between calls: the table is constant,
 * and the helpers work on their arguments. A bad date setting leaves by exception, not by a return
 * value.
 */
#include "posimport/PosReaders.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/DbaseReaders.h"
#include "posimport/DigitalDiningReader.h"
#include "posimport/DorvaReader.h"
#include "posimport/FixedColumnReaders.h"
#include "posimport/FreePosReader.h"
#include "posimport/ImportTextFile.h"
#include "posimport/InfoGenesisReader.h"
#include "posimport/PosLinkSettings.h"
#include "posimport/RightTouchReader.h"
#include "posimport/RisReader.h"
#include "posimport/SilverWareReader.h"
#include "posimport/TecConnectReader.h"
#include "posimport/TeccommReader.h"
#include "posimport/VeskExportReaders.h"

namespace vesk::posimport {

namespace {

struct ReaderRow {
    // Compared whole with the module text asked for, so changing one character here leaves the
    // former text without a reader.
    const char16_t* module;
    PosReader read;
};

// One row per reader. A module the options window offers without a row here (Action Systems
// Restaurant Manager) is answered "Invalid POS Module" by the import.
constexpr ReaderRow posReaders[] = {
    {u"Vesk Access (.mdb) Import Format", ReadVeskAccessExport},
    {u"Vesk dBASE (.dbf) Import Format", ReadVeskDbaseExport},
    {u"Panasonic 7500/PanPoll", ReadPanasonicPolling},
    {u"Aloha", ReadAlohaFolders},
    {u"POSitouch", ReadPOSitouchSales},
    {u"Korvane Universal File", ReadKorvaneUniversalFile},
    {u"Sable V. 3.0+", ReadSableDetail},
    {u"008 PRN Custom Import Format", ReadPRNCustomFile},
    {u"Digital Dining", ReadDigitalDiningWorkbook},
    {u"SilverWare", ReadSilverWareSummaries},
    {u"FreePOS", ReadFreePOSSales},
    {u"012 Dorva Custom Import Format", ReadDorvaCustomFiles},
    {u"Vesk Text (.txt) Import Format", ReadVeskTextExport},
    {u"InfoGenesis PMX Export File Layout 5", ReadInfoGenesisExport},
    {u"TecCONNECT V. 2.0+", ReadTecConnectPolling},
    {u"TECCOMM 3.321 for the TEC FDS-300", ReadTeccommFixFiles},
    {u"Right Touch", ReadRightTouchPolling},
    {u"RIS 2170HP Polling V. 3.1", ReadRisEndOfDay},
};

} // namespace

PosReader findPosReader(const QString& module)
{
    for (const ReaderRow& row : posReaders)
        if (module == QStringView(row.module))
            return row.read;
    // Null here, so the caller must test the result before calling through it.
    return nullptr;
}

DateTime settingDate(const PosLink& link, int number)
{
    const QString& setting = link.setting(number);
    if (const std::optional<DateTime> date = vb::parseDate(setting))
        return date->datePart();
    // The setting by its box's caption ("Starting Date:"), else by its column.
    const std::optional<LinkSettingsLayout> layout = linkSettingsLayout(link.module);
    // Any number but 1 takes setting2. The mixed operands yield a temporary optional, which the
    // const reference keeps alive until the function ends.
    const std::optional<SettingBox>& box = !layout       ? std::nullopt
                                           : number == 1 ? layout->setting1
                                                         : layout->setting2;
    QString name = box ? box->caption : QStringLiteral("Setting %1").arg(number);
    // "Starting Date:" becomes "Starting Date", since the name stands inside a sentence.
    if (name.endsWith(u':'))
        name.chop(1);
    const QString holds = setting.trimmed().isEmpty()
                              ? QStringLiteral("is empty, where a date belongs")
                              : QStringLiteral("is '%1', which is no date").arg(setting);
    // The part quoting the setting is joined on after arg(name) has run, so a "%1" typed into the
    // setting is not replaced by the name.
    throw RuntimeError(errors::TypeMismatch, errors::description(errors::TypeMismatch) +
                                                 QStringLiteral(": the %1 set for this POS ").arg(name) +
                                                 holds);
}

QString ReadSalesText(const ReaderInput& input, const QString& name, RowSink& sink)
{
    ImportText read = readImportTextFile(input.folder + name);
    // Told before the text is returned, so the notes reach the sink ahead of any row made from it.
    sink.tellTextNotes(name, read.notes);
    // The text is a member of a local object, which a plain return would copy.
    return std::move(read.text);
}

void ShowImportingFile(Progress& progress, const QString& fileName)
{
    progress.setLines(QStringLiteral("Importing:  ") + fileName, QString());
}

} // namespace vesk::posimport
