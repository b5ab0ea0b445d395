/*
 * Types into a box, confirms with Tab or Enter and records what the key left, which RefusedAsByTab
 * then checks. One checker must serve the whole run, with the Tab cases checked before their Enter
 * counterparts and in the same order, because it pairs refusals by position.
 */
#include "support/TypedConfirm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/ui/TextBox.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "platform/ui/harness/WindowDriver.h"

const char* confirmKeyName(ConfirmKey key)
{
    return key == ConfirmKey::Tab ? "Tab" : "Enter";
}

Confirmed typeAndConfirm(vesk::ui::testing::ScriptedUi& ui, vesk::ui::TextBox& box, const QString& typed,
                         ConfirmKey key, bool refused)
{
    vesk::ui::testing::replaceText(box, typed);
    vesk::ui::testing::letEventsRun();
    // Cleared after the typing, so that the messages returned are those the key caused.
    ui.clearCalls();
    // The answer is set before the key press, which is what brings the message up.
    if (refused)
        ui.answerMessage(vesk::ui::Answer::OK);
    QTest::keyClick(&box, key == ConfirmKey::Tab ? Qt::Key_Tab : Qt::Key_Return);
    vesk::ui::testing::letEventsRun();
    return {.shown = box.text(), .told = ui.messages(), .focusStayed = QApplication::focusWidget() == &box};
}

void RefusedAsByTab::check(const Confirmed& left, ConfirmKey key, const char* refusal)
{
    if (key == ConfirmKey::Enter) {
        EXPECT_TRUE(left.focusStayed);
    }
    if (!refusal) {
        EXPECT_TRUE(left.told.empty()) << left.told.front().title.toStdString();
        return;
    }
    if (left.told.size() != 1) {
        ADD_FAILURE() << left.told.size() << " messages told, where one refusal was to come";
        return;
    }
    EXPECT_EQ(left.told[0].title, QString::fromLatin1(refusal));
    if (key == ConfirmKey::Tab) {
        m_byTab.push_back(left.told[0]);
        return;
    }
    if (m_byEnter >= m_byTab.size()) {
        ADD_FAILURE() << "Enter refused where Tab did not";
        return;
    }
    // The first Enter refusal is compared with entry 0, the second with entry 1; with two Tab
    // refusals kept, a third fails above.
    EXPECT_EQ(left.told[0], m_byTab[m_byEnter++]);
}
