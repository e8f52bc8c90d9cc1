// The persistent holder of a memory table: a memory-table stream kept with the table's declaration
// (the system keeps field definitions only), loaded when the table opens or once its declaration
// is complete, as the option says.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/streams.h"

namespace kord {

enum class TdxMemPersistentOption : uint8_t { poNone, poActive, poLoad };

class TdxMemPersistent {
public:
    TdxMemPersistentOption Option() const { return option_; }
    void SetOption(TdxMemPersistentOption option) { option_ = option; }

    bool HasData() const { return !data_.Bytes().empty(); }
    TMemoryStream& Data() { return data_; }
    // Reading the declaration replaces the held bytes; writing stores them only when there are
    // some.
    void ReadData(std::span<const uint8_t> bytes) {
        data_ = TMemoryStream({bytes.begin(), bytes.end()});
    }
    void WriteData(TStream& destination) const;
    void Assign(const TdxMemPersistent& source);

private:
    TdxMemPersistentOption option_ = TdxMemPersistentOption::poActive;
    TMemoryStream data_;
};

}  // namespace kord
