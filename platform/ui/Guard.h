#pragma once
#include <utility>

// Guards for the places where Qt calls our code: slots, event handlers and
// model overrides. An exception must never pass through Qt (it is undefined
// behaviour there); one that reaches such a place ends in the standard
// error box, and the window stays usable.
namespace ui {

// Shows the exception being handled in the standard error box. Only inside
// a catch block.
void ShowCurrentException() noexcept;
// The same after the current event, once for a run of the same message:
// for places that must not open a modal box inside themselves (a model
// asked for data while the grid paints).
void ShowCurrentExceptionLater() noexcept;

// Runs f; an exception ends in the error box.
template <class F>
void Guard(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        ShowCurrentException();
    }
}

// Runs f and returns its result; on an exception the error box shows after
// the current event, and fallback is returned.
template <class R, class F>
R GuardLater(R fallback, F &&f) noexcept
{
    try {
        return std::forward<F>(f)();
    } catch (...) {
        ShowCurrentExceptionLater();
    }
    return fallback;
}

// A guarded slot calling obj->handler(): connect(button, &QPushButton::clicked,
// this, ui::Guarded(this, &Window::Click)).
template <class T>
auto Guarded(T *obj, void (T::*handler)())
{
    return [obj, handler] { Guard([&] { (obj->*handler)(); }); };
}

} // namespace ui
