// Declares a memory table's fields from the field definitions of a stream, as the table that
// wrote the stream declared them: texts of the stated number of characters, the other types by
// their type codes. Definitions of a type no table field can hold are left out (the reader skips
// their values), as are second definitions of a name already declared. Texts hold at most 8192
// characters.
#pragma once

#include "memtable/mem_data.h"
#include "platform/core/streams.h"

namespace kord {

void AddFieldsOfStream(TdxCustomMemData& table, TStream& stream);

}  // namespace kord
