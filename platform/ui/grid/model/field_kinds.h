// What kind of value a field holds, as the grid treats it: texts sort as texts, numbers sum and
// take typed numbers in filters.
#pragma once

#include "platform/db/field.h"

namespace kord {

bool IsTextField(const TField* field);     // 8-bit, wide and memo texts, GUIDs
bool IsIntegerField(const TField* field);  // integers of any width
bool IsNumericField(const TField* field);  // integers, floats, currency and decimals

}  // namespace kord
