/*
 * Keeps one process-wide exception handler and passes reported exceptions to it, or prints their
 * message when none is set.
 */
#include "platform/core/exception_handler.h"

#include <cstdio>

namespace kord {
namespace {

ApplicationExceptionHandler& InstalledHandler() {
    static ApplicationExceptionHandler handler;
    return handler;
}

}  // namespace

// Passing an empty function brings back the stderr output.
void SetApplicationExceptionHandler(ApplicationExceptionHandler handler) {
    InstalledHandler() = std::move(handler);
}

void HandleApplicationException(const std::exception& error) {
    if (const auto& handler = InstalledHandler()) {
        handler(error);
        return;
    }
    std::fprintf(stderr, "%s\n", error.what());
}

}  // namespace kord
