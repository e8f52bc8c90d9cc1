/*
 * Writes the held bytes as they are, with no length before them, and copies one holder's option
 * and bytes to another.
 */
#include "memtable/persistent.h"

namespace kord {

void TdxMemPersistent::WriteData(TStream& destination) const {
    const std::vector<uint8_t>& bytes = data_.Bytes();
    if (!bytes.empty()) destination.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TdxMemPersistent::Assign(const TdxMemPersistent& source) {
    option_ = source.option_;
    data_ = TMemoryStream(source.data_.Bytes());
}

}  // namespace kord
