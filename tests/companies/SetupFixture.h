#pragma once

#include <QString>

#include "support/CompanyFixture.h"

namespace vesk::companies {
class frmSetup;
}

// The user finds the company in the setup window's finder and chooses it with Select.
void takeCompanyIn(vesk::companies::frmSetup& window, const QString& name);

// The program setup window opened from the Setup menu on the sample company, as the start-up leaves it.
class SetupWindowFixture : public ShellWindowTest {
protected:
    SetupWindowFixture();

    vesk::companies::frmSetup& open(int tab = 0);
    vesk::companies::frmSetup& window();
    // The user finds the company in the finder and chooses it with Select.
    void takeCompany(const QString& name);
    // The user presses the window's button.
    void press(const char* button);
    QString shownText(const char* control);
    // The user types over a field of the shown company.
    void typeInto(const char* field, const QString& text);
    // A company row added as the program adds one.
    void addCompany(const QString& name, const QString& dataPath);
    QString newFolder(const QString& name) const;
};
