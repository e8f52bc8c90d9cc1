// The stream through which a blob field of a memory table is read and written. It works on the
// record buffer of the moment: on the active buffer itself ("cached") while the table edits, on a
// copy of the stored value otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/streams.h"
#include "platform/db/dataset.h"

namespace kord {

class TdxCustomMemData;

class TMemBlobStream : public TStream {
public:
    TMemBlobStream(TField& field, TdxCustomMemData& table, TBlobStreamMode mode);
    ~TMemBlobStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override;

private:
    // The value the stream works on: the buffer's own when cached, else the stored one.
    const std::string& Value() const;

    TField& field_;
    TdxCustomMemData& table_;
    TRecordBuffer buffer_ = nullptr;
    TBlobStreamMode mode_;
    bool cached_ = false;
    bool opened_ = false;
    bool modified_ = false;
    int64_t position_ = 0;
    std::string storedValue_;  // a copy of the stored value, when not cached
};

}  // namespace kord
