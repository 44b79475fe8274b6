// The application's default error handling: a failing handler ends in the error box.
#pragma once

#include "error_text.h"

#include <QString>

#include <exception>
#include <functional>

// Shows the box and returns when it is closed; tests answer it here.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
void setErrorBoxPresenter(ErrorBoxPresenter presenter);

class QWidget;

// The window every error box belongs to: the main window while it lives.
void setErrorBoxOwner(QWidget* window);

// The modal stop box captioned with the application title.
void ShowException(const std::exception& error);

// Runs one event handler; an error it raises goes to the error box, and the program goes on.
template <typename Handler> void runHandler(Handler&& handler) noexcept {
    nelvane::runHandler(std::forward<Handler>(handler), ShowException);
}

// A handler of object as a slot guarded by runHandler.
template <typename Object, typename... Args>
auto guarded(Object* object, void (Object::*handler)(Args...)) {
    return [object, handler](Args... args) { runHandler([&] { (object->*handler)(args...); }); };
}
