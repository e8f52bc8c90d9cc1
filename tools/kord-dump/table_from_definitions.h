// Declares a memory table's fields from the field definitions of a stream, as the table that
// wrote the stream declared them: texts of the stated number of characters, the other types by
// their type codes. Definitions of a type no table field can hold are left out (the reader skips
// their values). A name that an earlier definition took is declared as "NAME (2)" (then 3, …),
// and the data stream is read with the same names, so that every field is shown with its values.
#pragma once

#include <string>
#include <vector>

#include "memtable/mem_data.h"
#include "platform/core/streams.h"

namespace kord {

// A definition shown under another name than the stream gives it.
struct TFieldRenaming {
    std::string name;     // as the stream gives it (Windows-1251)
    std::string shownAs;  // "NAME (2)"
};

// Declares the fields of `definitions`' stream. A text is declared as long as the stream states
// it, but never longer than `dataSize`, the bytes of the stream whose values the table takes: no
// longer text fits in it, so every text is whole while a hostile size cannot make records of
// gigabytes. Records wider than the load budget of `dataSize` allows for one raise EdxException
// "Loading stopped at record 1: …" before anything is allocated. Answers the definitions shown
// under other names.
std::vector<TFieldRenaming> AddFieldsOfStream(TdxCustomMemData& table, TStream& definitions,
                                              int64_t dataSize);

// The stream with the names of its definitions changed as AddFieldsOfStream declares them (the
// values stay as they are), at its start; the stream itself when no name repeats.
TMemoryStream WithDistinctFieldNames(TMemoryStream& stream);

}  // namespace kord
