// The export's own failure: invalid use of a provider, an unknown export type, a workbook that
// cannot be written. Messages come from the export's resource texts.
#pragma once

#include "platform/core/exceptions.h"

namespace kord {

class EcxExportData : public Exception {
    using Exception::Exception;
};

}  // namespace kord
