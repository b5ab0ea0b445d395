#pragma once

// The ui services of a benchmark run: every message answered, nothing shown, the last message kept.

#include <QString>

#include "platform/ui/core/Services.h"

namespace bench {

class SilentServices final : public vesk::ui::MessageBoxService,
                             public vesk::ui::SoundService,
                             public vesk::ui::PointerService {
public:
    // `yesNoAnswer`: the answer to a Yes/No question; every other message is answered OK.
    explicit SilentServices(vesk::ui::Answer yesNoAnswer = vesk::ui::Answer::OK) : m_yesNoAnswer(yesNoAnswer)
    {
    }

    vesk::ui::Answer showMessage(const vesk::ui::Message& message) override
    {
        lastTitle = message.title;
        lastMessage = message.title + QStringLiteral(": ") + message.text;
        return message.buttons == vesk::ui::Buttons::YesNo ? m_yesNoAnswer : vesk::ui::Answer::OK;
    }
    void beep() override {}
    void pushHourglass() override {}
    void popHourglass() override {}
    void pushNormalPointer() override {}
    void popNormalPointer() override {}

    QString lastTitle;
    QString lastMessage;

private:
    vesk::ui::Answer m_yesNoAnswer;
};

} // namespace bench
