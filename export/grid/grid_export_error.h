// The grid exporter's own failures: a view of no kind it can export, an output file that cannot
// be created. Messages are the current texts of the export's keys.
#pragma once

#include "platform/core/exceptions.h"

namespace kord {

class EcxGridExport : public Exception {
    using Exception::Exception;
};

}  // namespace kord
