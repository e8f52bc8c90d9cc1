// The data controller's state per item (column), shared by the files that implement it: the
// values as read, and what is worked out from them and kept until they change.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/resource_strings.h"
#include "platform/ui/grid/model/data_controller.h"

namespace kord {

// Keys of texts no longer shown are let go once they far outnumber the records.
constexpr size_t kKeptSortKeys = 4096;

// A text's sort key. A word key orders texts with their hyphens and apostrophes set aside, and
// leaves ties between different texts to the locale's comparison of the whole texts.
struct TcxTextSortKey {
    std::string bytes;
    bool wordKey = false;
};
using TcxKeyedText = std::pair<const std::string, TcxTextSortKey>;

// Lets the key cache be searched by a view of a text, without copying it.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct TcxGridDBDataController::Item {
    std::string fieldName;
    const TcxCustomEditProperties* properties = nullptr;
    TField* field = nullptr;
    TcxDataSortOrder sortOrder = TcxDataSortOrder::soNone;
    // The values as read: a field's record bytes, by record, made into variants when first
    // asked for, since most of them (decimals above all) are never looked at. Blob fields have
    // no record bytes and keep their values as read.
    int dataSize = 0;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> present;  // 1 a value, 0 null, kUnread not read yet (deferred)
    // A deferred item is not read in the walk over the records, which reads only what orders,
    // groups, filters and sums them: each record's bytes are read where the data set keeps
    // them when first asked for, since a view shows a screen of its rows.
    bool deferred = false;
    static constexpr uint8_t kUnread = 2;
    std::vector<Variant> values;
    std::vector<uint8_t> converted;
    // Filled on demand, by record.
    std::vector<std::string> texts;
    std::vector<uint8_t> textKnown;
    // Sort keys by the text they key, kept across re-reads while the options stay: a view
    // attached again to its table keys each name once, a lookup column each of its few texts.
    std::unordered_map<std::string, TcxTextSortKey, TextHash, std::equal_to<>> keysByText;
    TcxRecordRanks ranks;
    bool ranksValid = false;
    // The values of the read before, and the ranks of their stored texts if they were worked
    // out: a view attached again to a table it showed keys none of its texts again.
    struct PreviousRead {
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> present;
        std::vector<int> records;  // the records ranked
        bool ignoreCase = false;
        TcxRecordRanks textRanks;
        bool textRanksValid = false;      // for these bytes
        bool textRanksOfCurrent = false;  // for the bytes of the read now
    } previous;

    // Keeps the values read for the next read to compare with, and empties them. Only values
    // whose stored-text ranks were worked out can spare the next read that work; the others
    // are let go rather than kept as a second copy nobody reads.
    void StartReading() {
        if (previous.textRanksOfCurrent) {
            std::swap(bytes, previous.bytes);
            std::swap(present, previous.present);
        } else {
            previous.bytes = {};
            previous.present = {};
        }
        previous.textRanksValid = previous.textRanksOfCurrent;
        previous.textRanksOfCurrent = false;
        bytes.clear();
        present.clear();
        values.clear();
        converted.clear();
        field = nullptr;
        deferred = false;
    }

    const Variant& ValueOf(int record) {
        const auto r = static_cast<size_t>(record);
        if (converted[r] == 0) {
            if (present[r] == kUnread) ReadDeferred(record);
            values[r] =
                present[r] != 0 ? field->VariantFromData(&bytes[r * dataSize]) : Variant::Null();
            converted[r] = 1;
        }
        return values[r];
    }

    // Records were read in the data set's order, so a record's index is its position there.
    void ReadDeferred(int record) {
        if (bytes.empty()) bytes.resize(present.size() * static_cast<size_t>(dataSize));
        const auto r = static_cast<size_t>(record);
        present[r] = field->DataSet()->GetFieldDataAt(record, *field, &bytes[r * dataSize]) ? 1 : 0;
    }

    void Read(int record) {
        if (dataSize == 0) {
            values.push_back(field->Value());
            converted.push_back(1);
            return;
        }
        bytes.resize(bytes.size() + static_cast<size_t>(dataSize));
        present.push_back(field->GetData(&bytes[static_cast<size_t>(record) * dataSize]) ? 1 : 0);
    }

    // A deferred item's records all read, for what works on its bytes directly.
    void ReadAllDeferred() {
        if (!deferred) return;
        for (size_t r = 0; r < present.size(); ++r) {
            if (present[r] == kUnread) ReadDeferred(static_cast<int>(r));
        }
    }

    void ForgetRecords(int recordCount) {
        texts.assign(static_cast<size_t>(recordCount), std::string());
        textKnown.assign(static_cast<size_t>(recordCount), 0);
        if (keysByText.size() > 4 * static_cast<size_t>(recordCount) + kKeptSortKeys)
            keysByText.clear();
        ranks.clear();
        ranksValid = false;
    }
};

// The data controller's failure with the current text of a key.
[[noreturn]] void RaiseDataControllerError(const TcxResourceString& key);

}  // namespace kord
