#pragma once

// A company for the benchmarks that draw windows: a sample company in a folder of its own, filled by
// the benchmark, then opened as the session's company under a shown main window with its workspace.

#include <memory>

#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>

#include "platform/ui/Workspace.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

struct BenchCompany {
    QTemporaryDir dir;
    vesk::shell::Session session;
    vesk::shell::SessionScope scope{session};
    QMainWindow main;
    vesk::ui::Workspace* workspace = new vesk::ui::Workspace(&main);

    QString databasePath() const { return QDir(dir.path()).filePath(QStringLiteral("vesk.mdb")); }

    // Opens the filled company as start-up does and shows the main window.
    void openAndShow()
    {
        session.strAppPath = dir.path();
        qint16 error = 0;
        vesk::shell::OpenCompanyDatabase(dir.path() + u'/', error);
        if (error != 0)
            qFatal("the benchmark company did not open");
        main.setCentralWidget(workspace);
        main.resize(1200, 900);
        main.show();
    }
};

// The benchmark's company, made on first use; reset it before the application ends, as its windows
// must close first.
template <class Company> std::unique_ptr<Company>& benchCompanyHolder()
{
    static std::unique_ptr<Company> instance;
    return instance;
}

template <class Company> Company& benchCompany()
{
    std::unique_ptr<Company>& holder = benchCompanyHolder<Company>();
    if (!holder)
        holder = std::make_unique<Company>();
    return *holder;
}
