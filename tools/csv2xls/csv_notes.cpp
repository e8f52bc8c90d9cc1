/*
 * Gathers the changes made to field values and turns each kind into at most one message. Note
 * counts a change in the slot of its kind and remembers the place of the first one. Messages walks
 * the slots, so its lines follow the order of the enumerators and not that of the file.
 */
#include "tools/csv2xls/csv_notes.h"

#include "export/xls/shared_string_table.h"

namespace kord {
namespace {

std::string WhatChanged(CsvChange change) {
    switch (change) {
        case CsvChange::NulBytesLeftOut:
            return "NUL bytes are left out of the text";
        case CsvChange::NumberKeptAsText:
            return "a number beyond what a worksheet holds is kept as text";
        case CsvChange::TextCut:
            return "a text longer than " + std::to_string(TcxXLSSharedStringTable::kMaxCharacters) +
                   " characters is cut to that length";
        case CsvChange::InvalidUtf8:
            return "bytes that are not UTF-8 are shown as U+FFFD";
    }
    return {};
}

}  // namespace

void CsvNotes::Note(CsvChange change, const CsvField& field) {
    // The enumerator is the index, so the array needs a slot for each CsvChange value.
    FirstAndCount& note = notes_[static_cast<size_t>(change)];
    // Later calls only raise the count. The column counts from 0 and is shifted to 1, while the
    // line already counts from 1.
    if (note.count++ == 0) {
        note.line = field.line;
        note.field = field.column + 1;
    }
}

std::vector<std::string> CsvNotes::Messages() const {
    std::vector<std::string> messages;
    for (size_t i = 0; i < notes_.size(); ++i) {
        const FirstAndCount& note = notes_[i];
        if (note.count == 0) continue;
        std::string message = "line " + std::to_string(note.line) + ", field " +
                              std::to_string(note.field) + ": " +
                              WhatChanged(static_cast<CsvChange>(i));
        if (note.count > 1) {
            // The first field is named by its place and left out here: a count of 3 reads "and in
            // 2 more fields".
            const int64_t more = note.count - 1;
            message +=
                " (and in " + std::to_string(more) + (more == 1 ? " more field)" : " more fields)");
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

}  // namespace kord
