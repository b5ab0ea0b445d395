#pragma once

#include <QStringList>

#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowProgress.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vesk::ui {
class ComboBox;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::ui::testing {

// A small window written the way the program's windows are, for the framework's tests. Its handlers
// note that they ran in events().
class frmSample : public Form, public DefaultInstance<frmSample> {
    Q_OBJECT

public:
    explicit frmSample(QWidget* parent = nullptr);

    const QStringList& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // The clock of the progress of cmdStart's count.
    void setProgressClock(WindowProgress::Clock clock) { m_progressClock = std::move(clock); }
    // Runs before each item of cmdStart's count.
    void setCountWork(std::function<void(int)> work) { m_countWork = std::move(work); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void updateControls() override;

private:
    void cboSort_Click();
    void optPeriod_Click(int index);
    void chkAll_Click();
    void txtName_Change();
    void VSIndexMain_Click();
    void cmdStart_Click();
    void cmdDelete_Click();
    void cmdToolBarCheck_Click();

    ComboBox* cboSort;
    ControlArray<OptionButton> optPeriod{QStringLiteral("optPeriod")};
    QCheckBox* chkAll;
    TextBox* txtName;
    TabStrip* VSIndexMain;
    QPushButton* cmdStart;
    QPushButton* cmdDelete;
    QPushButton* cmdToolBarCheck;
    QLabel* lblCallingItem;

    QStringList m_events;
    WindowProgress::Clock m_progressClock;
    std::function<void(int)> m_countWork;
};

} // namespace vesk::ui::testing
