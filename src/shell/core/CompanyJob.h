#pragma once

#include <functional>

#include <QString>

// A job that works on the active company while it lets the user's events run (its progress window, a
// wait for the user to close the report viewer): every window stays within reach meanwhile, and the job
// works on the session's company database to its end, so that nothing of it lands in another company.
// While one runs nothing switches, closes or replaces that database: every road that would (Make Active,
// a new company made active, a backup or a restore, closing all windows, exiting Vesk) asks
// refuseWhileCompanyJobRuns first, and is refused in words that name the job and the company. Nor does a
// second job begin on the company meanwhile: an import run again while the first waits would read the
// same sales and make their lists twice.
namespace vesk::shell {

struct Session;

class CompanyJob {
public:
    // `doing` tells what the job does, the company's name following it: "importing sales into".
    // `waitingFor`, when given, what the job waits for meanwhile: "for you to close the report viewer".
    // A job that the running one begins itself is part of it; one that the user starts while the running
    // one lets events run is refused in words (refuseWhileCompanyJobRuns), and the constructor throws
    // ui::HandlerRefused, which ends the user's handler without another word.
    // `showWaitedFor`, when given, brings what the job waits for to the front (the report viewer): a
    // refusal told while the job waits ends with it there, where the user does what the job waits for.
    explicit CompanyJob(QString doing, QString waitingFor = {}, std::function<void()> showWaitedFor = {});
    ~CompanyJob();
    CompanyJob(const CompanyJob&) = delete;
    CompanyJob& operator=(const CompanyJob&) = delete;

    // The words that refuse `then`, what the user asked for ("exit Vesk"), while the job runs.
    QString refusal(const QString& then) const;
    // Brings what the job waits for to the front, when it waits for something that can be shown.
    void showWaitedFor() const;

private:
    QString m_doing;
    QString m_waitingFor;
    std::function<void()> m_showWaitedFor;
    QString m_companyName;
    Session& m_session;
    // The job that ran when this one began (one job may run another), which runs on after it.
    const CompanyJob* m_outer;
    // How deep in the user's events let run the job began (ui::userEventsDepth).
    int m_userEventsDepth;
};

// While a company job runs, tells the user that `then` ("make 'Cafe Nord' active") must wait until it
// has ended, naming the job that began last, then brings what that job waits for to the front, and
// answers true; answers false, saying nothing, when none
// runs.
bool refuseWhileCompanyJobRuns(const QString& then);
// Whether a company job runs.
bool companyJobRuns();

} // namespace vesk::shell
