// The declared fields of the data module's tables, as persistent fields, and the built-in
// definition each table keeps in its Persistent holder: the same fields and no rows.
#pragma once

#include "memtable/mem_data.h"

namespace kord {

// ID, ParentID, SCName, ScTypeID, C1Per … C10Per, C: the fields of the 22 result tables.
void DeclareResultFields(TdxMemData& table);
// ID, ParentID, TerName: the territory table.
void DeclareTerritoryFields(TdxMemData& table);
// TypeID, TypeName: the school-type table.
void DeclareSchoolTypeFields(TdxMemData& table);

}  // namespace kord
