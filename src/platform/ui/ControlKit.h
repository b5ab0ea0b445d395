#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <QObject>
#include <QStringView>
#include <QWidget>

#include "platform/ui/Form.h"

// Building a window's controls: each is created with the name the program gives it (its objectName,
// by which tests find it) and its handlers run under the window's handler guard (Form::runHandler).
namespace vesk::ui {

// Creates a control named `name` inside `parent`; `args` go to its constructor before the parent
// (a button's caption, a label's text).
template <class Control, class... Args> Control* named(QWidget* parent, QStringView name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name.toString());
    return control;
}

// Connects a signal of a control to a handler of `window`: a member function of the window or any
// callable, given the signal's arguments where it takes them. The handler runs under the window's
// guard, and the window derives its controls' state afterwards.
template <class Window, class Sender, class Owner, class... SignalArgs, class Handler>
void on(Window* window, Sender* sender, void (Owner::*signal)(SignalArgs...), Handler handler)
{
    static_assert(std::is_base_of_v<Form, Window>, "handlers belong to a window");
    QObject::connect(sender, signal, window, [window, handler](SignalArgs... args) {
        window->runHandler([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Window*, SignalArgs...>)
                    std::invoke(handler, window, args...);
                else
                    std::invoke(handler, window);
            } else if constexpr (std::is_invocable_v<Handler, SignalArgs...>) {
                std::invoke(handler, args...);
            } else {
                std::invoke(handler);
            }
        });
    });
}

// The one call for a control whose event is its click (buttons, check boxes, option buttons, combo
// boxes): creates it named inside `parent` and connects its click to the window's handler.
template <class Control, class Window, class Handler, class... Args>
Control* clickable(Window* window, QWidget* parent, QStringView name, Handler handler, Args&&... args)
{
    Control* control = named<Control>(parent, name, std::forward<Args>(args)...);
    on(window, control, &Control::clicked, handler);
    return control;
}

// The same for a control that stands on the window itself.
template <class Control, class Window, class Handler, class... Args>
Control* clickable(Window* window, QStringView name, Handler handler, Args&&... args)
{
    return clickable<Control>(window, static_cast<QWidget*>(window), name, handler,
                              std::forward<Args>(args)...);
}

} // namespace vesk::ui
