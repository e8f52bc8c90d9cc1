// A table that could not be loaded whole, named by its resource, with the cause in Ukrainian for
// the load-failure dialog. The stream reader keeps every record before a damaged tail, which is
// what a tool that shows a stream's contents needs; the viewer instead refuses such a table, so
// that a damaged table never shows as partial data.
#pragma once

#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"

namespace kord {

class ETableLoadError : public EdxException {
public:
    // `message` is what() (the reader's own text where it raised one); `cause` is UTF-8.
    ETableLoadError(std::string resource, std::string cause, std::string message);

    const std::string& Resource() const { return resource_; }
    const std::string& Cause() const { return cause_; }

private:
    std::string resource_;
    std::string cause_;
};

// Why a stream of version `version` (as its header says) cannot give a whole table: its version
// is newer than the reader knows. Empty when it can.
std::string NewerVersionFault(double version);

// Why a stream that the table has just been loaded from was not read whole: the reader stopped
// before its end (the stream ends inside its header, its field definitions or a record, or
// bytes follow the last record). Empty when the stream was read to its last byte. `records` is
// the number of records loaded.
std::string UnreadTailFault(TStream& stream, int records);

}  // namespace kord
