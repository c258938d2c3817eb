#include "HandlerGuard.h"

#include "TApplication.h"

#include <cstdio>
#include <string>

void ReportHandlerException(std::string_view utf8Message)
{
    if (TApplication* app = Application()) {
        app->ShowException(utf8Message);
        return;
    }
    // No application object, so no window can show it.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(utf8Message.size()), utf8Message.data());
}
