// Posts one list of a company: the crash test starts this program and kills it at some moment of the
// posting.
//
// Arguments: the program folder (vesksys.mdb and vesk.mdb), the list counter, its combo number, the
// proposed posting time ("YYYY-MM-DD HH:MM:SS") and the line at which to wait, 0 for none. At that line
// it writes "posting <bytes in the write-ahead log>" to its output and waits for its input, which never
// comes; it never commits the list. Posted to the end, it writes "finished <outcome>".

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingRun.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;

class WaitAtLine : public SilentProgress {
public:
    WaitAtLine(QString logFile, int line) : m_logFile(std::move(logFile)), m_line(line) {}

    void setLines(const QString& line1, const QString& line2) override
    {
        SilentProgress::setLines(line1, line2);
        if (!line2.startsWith(QStringLiteral("Line:")) || ++m_lines != m_line)
            return;
        std::printf("posting %lld\n", static_cast<long long>(QFileInfo(m_logFile).size()));
        std::fflush(stdout);
        std::getchar();
        // Input closed: the test is gone. End without committing anything.
        std::_Exit(3);
    }

private:
    QString m_logFile;
    int m_line;
    int m_lines = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6)
        return 2;
    const QDir folder(arguments[1]);
    shell::Session session;
    shell::SessionScope scope(session);
    session.strAppPath = folder.path();
    session.strSystemDbFile = folder.filePath(QStringLiteral("vesksys.mdb"));
    session.strCompanyDbFile = folder.filePath(QStringLiteral("vesk.mdb"));
    session.dbCompany = db::Database::open(session.strCompanyDbFile);

    WaitAtLine progress(session.strCompanyDbFile + QStringLiteral("-wal"), arguments[5].toInt());
    posting::ListPostingRequest request;
    request.varPostingDate = Value(DateTime::fromIso(arguments[4]).value_or(DateTime::now()));
    request.lngListCounter = arguments[2].toInt();
    request.strComboNumber = arguments[3];
    const posting::ListPostingResult result = posting::postList(session.dbCompany, request, progress);
    std::printf("finished %d\n", int(result.outcome));
    return 0;
}
