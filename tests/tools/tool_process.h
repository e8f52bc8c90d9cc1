// Runs a command-line tool of the build as a child process, as a user would run it: its standard
// output and error captured, under an optional address-space limit, and killed when it takes
// longer than a deadline (so that a tool that hangs fails its test instead of blocking the suite).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kord::testing {

struct ToolRunOptions {
    int64_t addressSpaceLimit = 0;  // RLIMIT_AS in bytes; 0 leaves the limit as it is
    int secondsAllowed = 60;
    // Called in the child just before exec, e.g. to drop privileges.
    std::function<void()> beforeExec;
    // The child's whole environment ("NAME=value"); empty: the test's own.
    std::vector<std::string> environment;
};

struct ToolRun {
    int exitCode = -1;  // -1 unless the tool exited
    int signal = 0;     // the signal that ended it, 0 when it exited
    bool timedOut = false;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& arguments, const ToolRunOptions& options = {});

// The system's text for an error number as csv2xls and kord-dump print it: they keep the C locale,
// so it is the English text whatever the locale of the test.
std::string ToolErrorText(int error);

// True in builds with the address sanitizer, whose shadow memory no address-space limit admits.
bool AddressSpaceLimitsApply();

}  // namespace kord::testing
