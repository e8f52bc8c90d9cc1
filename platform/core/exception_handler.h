// The application's exception handler: where exceptions go that arise inside steps the platform
// drives on its own (a data-set hook, a blob stream's field-change notice) and that no caller can
// catch. The program installs its message dialog here; until then the message goes to stderr.
#pragma once

#include <exception>
#include <functional>

namespace kord {

using ApplicationExceptionHandler = std::function<void(const std::exception&)>;

void SetApplicationExceptionHandler(ApplicationExceptionHandler handler);
void HandleApplicationException(const std::exception& error);

}  // namespace kord
