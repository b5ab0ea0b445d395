/*
 * Keeps a chain of running company jobs through the session's pointer, each job remembering the
 * one before it. A constructor links its job in and the destructor puts the earlier one back, so
 * jobs must end in reverse order. Refusals speak for the innermost job.
 */
#include "shell/core/CompanyJob.h"

#include "platform/ui/core/HandlerRefused.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/core/UserEvents.h"
#include "shell/core/Session.h"

namespace vesk::shell {

CompanyJob::CompanyJob(QString doing, QString waitingFor, std::function<void()> showWaitedFor)
    : m_doing(std::move(doing)), m_waitingFor(std::move(waitingFor)),
      m_showWaitedFor(std::move(showWaitedFor)), m_companyName(session().strCompanyName),
      m_session(session()), m_outer(m_session.companyJob), m_userEventsDepth(ui::userEventsDepth())
{
    // A deeper event level than the outer job's means the user started this one; at the same level
    // the outer job began it itself. The throw comes before the session is changed, because no
    // destructor runs for an object whose constructor throws.
    if (m_outer && m_userEventsDepth > m_outer->m_userEventsDepth &&
        refuseWhileCompanyJobRuns(QStringLiteral("start %1 '%2'").arg(m_doing, m_companyName)))
        throw ui::HandlerRefused();
    m_session.companyJob = this;
}

CompanyJob::~CompanyJob()
{
    m_session.companyJob = m_outer;
}

QString CompanyJob::refusal(const QString& then) const
{
    const QString waiting =
        m_waitingFor.isEmpty() ? QString() : QStringLiteral(", and waits ") + m_waitingFor;
    // All four texts are filled in one pass, so a company name holding "%4" stays as it is.
    return QStringLiteral("Vesk is still %1 '%2'%3: wait until it ends, then %4.")
        .arg(m_doing, m_companyName, waiting, then);
}

void CompanyJob::showWaitedFor() const
{
    if (m_showWaitedFor)
        m_showWaitedFor();
}

bool refuseWhileCompanyJobRuns(const QString& then)
{
    const CompanyJob* job = session().companyJob;
    if (!job)
        return false;
    ui::beep();
    ui::msgBox(job->refusal(then), ui::Buttons::OK, ui::Icon::Exclamation,
               QStringLiteral("Work in Progress"));
    job->showWaitedFor();
    return true;
}

bool companyJobRuns()
{
    return session().companyJob != nullptr;
}

} // namespace vesk::shell
