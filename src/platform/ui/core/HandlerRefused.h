#pragma once

#include <exception>

namespace vesk::ui {

// Thrown from deep inside a handler that has told the user in words why it goes no further (a job that
// may not begin while another works on the company): the handler's guard ends it there, saying nothing
// more, and the program goes on with the next event.
class HandlerRefused : public std::exception {
public:
    const char* what() const noexcept override { return "the action was refused"; }
};

} // namespace vesk::ui
