// Records of a stream held in memory, decoded for a table before the table loads it: the decoding
// runs on a twin of the table (the same fields in the same order, so the same record blocks) that
// nobody else sees, so that several tables can be decoded at once on threads of their own while
// nothing changes their fields. The table's next LoadFromStream of the same bytes then takes the
// twin's record blocks, the stream position its reading reached and what it raised, instead of
// decoding them again: everything else of the load (closing, opening, numbering, sorting,
// filtering, the notices to views) happens as it always does, on the caller's thread.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>

namespace kord {

class TdxCustomMemData;
class TStream;

class TdxPreparedRecords {
public:
    // Decodes `bytes` (a whole stream) for `table`'s fields; only reads the table. None when a
    // field of the table has no twin (the load then decodes as usual).
    static std::unique_ptr<TdxPreparedRecords> Prepare(const TdxCustomMemData& table,
                                                       std::span<const uint8_t> bytes);
    ~TdxPreparedRecords();

    // Whether `stream`, standing at its start, holds the very bytes decoded here, and the twin's
    // record blocks are laid out as `table`'s.
    bool Fits(TStream& stream, const TdxCustomMemData& table) const;
    TdxCustomMemData& Twin() { return *twin_; }
    int64_t EndPosition() const { return endPosition_; }
    const std::exception_ptr& Failure() const { return failure_; }

private:
    TdxPreparedRecords() = default;

    std::span<const uint8_t> bytes_;
    std::unique_ptr<TdxCustomMemData> twin_;
    int64_t endPosition_ = 0;
    std::exception_ptr failure_;
};

}  // namespace kord
