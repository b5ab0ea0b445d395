#include "purchasing/PurchasingProcess.h"

#include "lists/core/ListMakingProcess.h"
#include "platform/db/Database.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"
#include "purchasing/ForecastQuantities.h"
#include "purchasing/LowestCostMarking.h"
#include "purchasing/OrderQuantities.h"
#include "purchasing/PurchasingOptions.h"

namespace vesk::purchasing {

namespace {

const QString noCurrentList = QStringLiteral("Combo #");

// Thrown out of a target list's work when the user stopped the run: the list's transaction, and the
// copy or merge made for it, roll back as it unwinds.
struct RunStopped {};

PurchasingRunResult refuse(const RunRefusal& refusal)
{
    ui::beep();
    ui::msgBox(refusal.text, ui::Buttons::OK, ui::Icon::Exclamation,
               QStringLiteral("Purchasing Process Error"));
    return {.outcome = ProcessOutcome::Failed, .refusedField = refusal.field};
}

bool goOnWithoutMethods()
{
    ui::beep();
    return ui::msgBox(QStringLiteral("No order quantity calculation methods are selected!  Click 'OK' to "
                                     "continue this process."),
                      ui::Buttons::OKCancel, ui::Icon::Exclamation,
                      QStringLiteral("Purchasing Process Warning")) == ui::Answer::OK;
}

} // namespace

PurchasingRunResult RunPurchasingProcess(db::Database& company, qint32 lngSetupNumber,
                                         QString& strCurrentCombo, Progress& progress)
{
    const PurchasingOptions options = [&] {
        PurchasingOptions read = ReadPurchasingOptions(company, lngSetupNumber);
        SettleForecastPeriod(company, read);
        return read;
    }();
    const lists::ListBuildingOptions& building = options.building;
    if (options.forecastMethodChosen()) {
        if (options.forecastSource == ForecastSource::SelectedLists &&
            !lists::CheckSourceSelected(company, building, lists::SourceKind::ForecastListSources))
            return refuse({QStringLiteral("Can't process lists- no forecast lists are selected!")});
        if (options.forecastSource == ForecastSource::CurrentList && strCurrentCombo == noCurrentList)
            return refuse({QStringLiteral("Can't forecast- no current list is selected to forecast from!")});
    }
    if (const std::optional<RunRefusal> period = ForecastPeriodRefusal(options))
        return refuse(*period);
    if (options.methodCount() == 0 && !goOnWithoutMethods())
        return {.outcome = ProcessOutcome::Failed};

    const QString callersList = strCurrentCombo;
    bool forecastMade = false;
    auto forecastOnce = [&](const QString& target, const QString& current) {
        if (!forecastMade)
            CalculateForecastQuantities(company, options, target, current, progress);
        forecastMade = true;
    };
    // One forecast serves every selected target list, made from the lists as they stand before any is
    // copied or merged; a current list that is its own forecast is read before it is prepared.
    if (building.target == lists::TargetSelectedLists &&
        lists::CheckSourceSelected(company, building, lists::SourceKind::ListTargets))
        forecastOnce(QString(), callersList);
    else if (building.target == lists::TargetCurrentList &&
             options.forecastSource == ForecastSource::CurrentList && lists::findList(company, callersList))
        forecastOnce(callersList, callersList);

    // A list's work is committed when the next one starts: the last list finished is the one before.
    QString finished = callersList;
    QString working;
    // Every list worked on is the new list or a copy of its target, or every one is a target itself.
    const bool makesLists = building.target == lists::TargetNewList || building.copyFirst;
    PurchasingRunResult result;
    qint32& counted = makesLists ? result.listsCreated : result.listsUpdated;
    try {
        result.outcome =
            lists::RunListTargets(company, building, strCurrentCombo, progress, [&](const QString& combo) {
                if (!working.isEmpty())
                    finished = working;
                working = combo;
                forecastOnce(combo, building.target == lists::TargetNewList ? callersList : combo);
                if (!CalculateOrderQuantities(company, options, combo, progress))
                    throw RunStopped{};
                if (options.markLowestCost)
                    MarkLowestCostItems(company, combo, progress);
                ++counted;
            });
    } catch (const RunStopped&) {
        // The lists finished before the stop keep their orders; the one being worked on is untouched.
        strCurrentCombo = finished;
        progress.end();
        result.outcome = ProcessOutcome::Stopped;
    }
    return result;
}

void TellOrdersMade(const PurchasingRunResult& run, const QString& current)
{
    const auto lists = [](qint32 count, const QString& done) {
        return countOf(count, QStringLiteral("list"), QStringLiteral("lists")) +
               (count == 1 ? QStringLiteral(" was ") : QStringLiteral(" were ")) + done + u'.';
    };
    QStringList told;
    if (run.listsCreated > 0)
        told << lists(run.listsCreated, QStringLiteral("created"));
    if (run.listsUpdated > 0)
        told << lists(run.listsUpdated, QStringLiteral("updated"));
    if (told.isEmpty())
        told << QStringLiteral("No list was created or updated.");
    else
        told << QStringLiteral("The current list is ") + current + u'.';
    ui::beep();
    ui::msgBox(told.join(QStringLiteral("\n\n")), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Process Completed"));
}

} // namespace vesk::purchasing
