#pragma once

#include <functional>

// An event handler of a form or control; `Sender` is the object whose event it is.
using TNotifyEvent = std::function<void(const void* Sender)>;
