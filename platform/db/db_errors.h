// Messages of the data-set layer and the routines that raise them as EDatabaseError.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/core/exceptions.h"

namespace kord {

inline constexpr std::string_view kSFieldNotFound = "Field '%s' not found";
inline constexpr std::string_view kSFieldUnsupportedType = "Field '%s' is of an unsupported type";
inline constexpr std::string_view kSNotEditing = "Dataset not in edit or insert mode";
inline constexpr std::string_view kSFieldReadOnly = "Field '%s' cannot be modified";
inline constexpr std::string_view kSFieldRequired = "Field '%s' must have a value";
inline constexpr std::string_view kSFieldRangeError =
    "%s is not a valid value for field '%s'. The allowed range is %s to %s";
inline constexpr std::string_view kSFieldNotBound =
    "Field '%s' does not belong to an open data set";
inline constexpr std::string_view kSUnknownFieldType = "No field class serves the field type %s";
inline constexpr std::string_view kSNoBlobStorage = "Field '%s' has no blob storage";
inline constexpr std::string_view kSDataSetClosed =
    "Cannot perform this operation on a closed dataset";
inline constexpr std::string_view kSDataSetOpen =
    "Cannot perform this operation on an open dataset";
inline constexpr std::string_view kSDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr std::string_view kSDataSetEmpty =
    "Cannot perform this operation on an empty dataset";
inline constexpr std::string_view kSDuplicateFieldName = "Duplicate field name '%s'";
inline constexpr std::string_view kSCircularDataLink = "Circular datalinks are not allowed";

// Ends an operation because an error event asked for it (daAbort): the edit stays as it was and
// the failure has been dealt with, so callers let it pass without showing it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// Raise EDatabaseError with the message, its placeholders replaced by the arguments. Arguments are
// table texts (Windows-1251) or plain ASCII; they are converted into the UTF-8 of messages.
[[noreturn]] void DatabaseError(std::string_view message);
[[noreturn]] void DatabaseErrorFmt(std::string_view pattern,
                                   std::initializer_list<std::string_view> args);

}  // namespace kord
