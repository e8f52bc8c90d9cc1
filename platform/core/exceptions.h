// The exception family of the platform layer. Every failure of the system surfaces as one of these;
// messages are UTF-8 texts (table texts that go into a message are converted from Windows-1251
// first).
#pragma once

#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kord {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Failures of the data-set layer (unsupported field types, bookmarks, field lists, states).
class EDatabaseError : public Exception {
    using Exception::Exception;
};

// Failures raised by the memory table itself ("The data is incorrect", empty key field lists).
class EdxException : public Exception {
    using Exception::Exception;
};

// An index outside a list: "List index out of bounds (%d)".
class EListError : public Exception {
public:
    explicit EListError(long long index);
    using Exception::Exception;
};

// A value that cannot be converted to the kind asked for.
class EVariantError : public Exception {
    using Exception::Exception;
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class EStreamError : public Exception {
    using Exception::Exception;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
class EResNotFound : public Exception {
    using Exception::Exception;
};

// The message of a failure followed by those of the failures it was raised for (nested with
// std::throw_with_nested), each after ": ". The viewer shows its own fixed texts; tools that
// speak to scripts say the whole chain, so that the cause is named.
std::string MessageWithCauses(const std::exception& error);

// Replaces the placeholders %s and %d of a message pattern, in order, by the given texts;
// "%%" stands for a single percent sign. Missing arguments leave their placeholder empty.
std::string FormatMessage(std::string_view pattern, std::span<const std::string_view> args);
inline std::string FormatMessage(std::string_view pattern,
                                 std::initializer_list<std::string_view> args) {
    return FormatMessage(pattern, std::span<const std::string_view>(args.begin(), args.size()));
}

}  // namespace kord
