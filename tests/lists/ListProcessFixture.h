#pragma once

#include <vector>

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "lists/ListFixture.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "platform/ui/harness/WindowDriver.h"

// The list processes' tests: the selection sets and lists they set up and read, and what they do to an
// options window and read from it.
class ListProcessTest : public ListWindowTest {
protected:
    // Replaces the rows of a set, or adds rows to it.
    void setSelections(const QString& set, const QStringList& selections)
    {
        company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {vesk::Value(set)});
        addSelections(set, selections);
    }
    void addSelections(const QString& set, const QStringList& selections)
    {
        for (const QString& selection : selections)
            company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                              {vesk::Value(set), vesk::Value(selection)});
    }
    QStringList selections(const QString& set)
    {
        return column(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = '") + set +
                      QStringLiteral("' ORDER BY [Selection]"));
    }
    QStringList listsOnFile()
    {
        return column(QStringLiteral("SELECT [Combo Number] FROM [List Headers] ORDER BY [Combo Number]"));
    }

    // The text colour of a control of the window, by name and index in its control array.
    static QColor colourOf(QWidget& window, const char* name, int index = -1)
    {
        QWidget& control =
            index < 0 ? vesk::ui::testing::control<QWidget>(window, QString::fromLatin1(name))
                      : vesk::ui::testing::control<QWidget>(window, QString::fromLatin1(name), index);
        return control.palette().color(QPalette::WindowText);
    }
    // The summary label of a set.
    static QString summary(QWidget& window, int index)
    {
        return vesk::ui::testing::control<QLabel>(window, QStringLiteral("lblSelections"), index).text();
    }
    // Moves the focus from the control to the next, as Tab does.
    static void leave(QWidget& control)
    {
        control.setFocus();
        vesk::ui::testing::letEventsRun();
        vesk::ui::testing::pressKey(control, Qt::Key_Tab);
        vesk::ui::testing::letEventsRun();
    }
    // The messages shown, each as "title / text" (a question without a title of its own: " / text").
    std::vector<QString> shownTexts() const
    {
        std::vector<QString> texts;
        for (const vesk::ui::Message& message : ui.messages())
            texts.push_back(message.title + QStringLiteral(" / ") + message.text);
        return texts;
    }

    static inline const QColor grey{128, 128, 128};
    static inline const QColor black{Qt::black};
    static inline const QColor blue{0, 0, 192};
};
