/*
 * Converts field values between their binary storage form and variants, and routes each read and
 * write to the owning data set. A read goes from Value to the data set, whose default answer comes
 * back through ValueThroughBuffer, GetData and the class's VariantFromData. A write goes from
 * SetValue through DataFromVariant to SetData, while blobs bypass that path and use streams. While
 * a validation handler runs, GetData answers from the pending value instead of the record.
 */
#include "platform/db/field.h"

#include <cstring>
#include <limits>

#include "platform/core/bcd.h"
#include "platform/core/date_time.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/core/unaligned.h"
#include "platform/db/dataset.h"
#include "platform/db/db_errors.h"

namespace kord {
namespace {

// Copies the object's memory as it lies, so T must be trivially copyable and its size decides the
// length. Callers cast to the exact stored width first: an int16_t gives two bytes, an int64_t
// eight.
template <typename T>
std::vector<uint8_t> Bytes(const T& value) {
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// The largest binary value kept on the stack while reading a field; longer ones use the heap.
constexpr int kStackValueBytes = 320;

// Fetches the value into a temporary buffer and hands it to `use` with the presence flag. When the
// flag is false the buffer may hold nothing meaningful, so `use` must test it before reading. The
// pointer dies with this call, so the result must not refer to it. A DataSize() of 320 still fits
// the stack, 321 goes to the heap.
template <typename Use>
auto WithValue(const TField& field, Use use) {
    const int size = field.DataSize();
    uint8_t stack[kStackValueBytes];
    std::vector<uint8_t> heap;
    uint8_t* buffer = stack;
    if (size > kStackValueBytes) {
        heap.resize(static_cast<size_t>(size));
        buffer = heap.data();
    }
    const bool present = field.GetData(buffer);
    return use(present, static_cast<const uint8_t*>(buffer));
}

// The whole blob value of the current record, read through a blob stream.
std::string ReadBlob(const TField& field) {
    // An unbound field gives an empty string, which IsNull and VariantFromData treat as null.
    TDataSet* dataSet = field.DataSet();
    if (dataSet == nullptr) return {};
    const std::unique_ptr<TStream> stream =
        dataSet->CreateBlobStream(const_cast<TField&>(field), TBlobStreamMode::bmRead);
    // A negative stream size counts as zero. The string is then cut to what Read delivered: a
    // stream that reports 10 bytes but yields 7 gives a 7-byte value.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(stream->Size(), 0)), '\0');
    bytes.resize(
        static_cast<size_t>(stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
    return bytes;
}

}  // namespace

const char* FieldTypeName(TFieldType type) {
    switch (type) {
        case TFieldType::ftUnknown:
            return "Unknown";
        case TFieldType::ftString:
            return "String";
        case TFieldType::ftSmallint:
            return "Smallint";
        case TFieldType::ftInteger:
            return "Integer";
        case TFieldType::ftWord:
            return "Word";
        case TFieldType::ftBoolean:
            return "Boolean";
        case TFieldType::ftFloat:
            return "Float";
        case TFieldType::ftCurrency:
            return "Currency";
        case TFieldType::ftBCD:
            return "BCD";
        case TFieldType::ftDate:
            return "Date";
        case TFieldType::ftTime:
            return "Time";
        case TFieldType::ftDateTime:
            return "DateTime";
        case TFieldType::ftBytes:
            return "Bytes";
        case TFieldType::ftVarBytes:
            return "VarBytes";
        case TFieldType::ftAutoInc:
            return "AutoInc";
        case TFieldType::ftBlob:
            return "Blob";
        case TFieldType::ftMemo:
            return "Memo";
        case TFieldType::ftGraphic:
            return "Graphic";
        case TFieldType::ftFmtMemo:
            return "FmtMemo";
        case TFieldType::ftParadoxOle:
            return "ParadoxOle";
        case TFieldType::ftDBaseOle:
            return "DBaseOle";
        case TFieldType::ftTypedBinary:
            return "TypedBinary";
        case TFieldType::ftWideString:
            return "WideString";
        case TFieldType::ftLargeint:
            return "Largeint";
        case TFieldType::ftVariant:
            return "Variant";
        case TFieldType::ftGuid:
            return "Guid";
        case TFieldType::ftTimeStamp:
            return "TimeStamp";
        case TFieldType::ftFMTBcd:
            return "FMTBcd";
        case TFieldType::ftWideMemo:
            return "WideMemo";
    }
    // Reached only for a value that none of the cases names.
    return "Unknown";
}

TField::TField(TFieldType type, int size) : dataType_(type), size_(size) {}

TField::~TField() = default;

// Needs room for DataSize() bytes in the buffer. False means null or unbound; during validation a
// null pending pointer stands for a null value. The pending value is tested first, since the
// record may still hold the old one.
bool TField::GetData(void* buffer) const {
    if (validating_) {
        if (validatingValue_ == nullptr) return false;
        std::memcpy(buffer, validatingValue_, static_cast<size_t>(DataSize()));
        return true;
    }
    if (dataSet_ == nullptr) return false;
    return dataSet_->GetFieldData(*this, buffer);
}

// The new name is stored before the data set indexes its fields again, so the index is built from
// it. An unbound field has no index to update.
void TField::SetFieldName(std::string name) {
    fieldName_ = std::move(name);
    if (dataSet_ != nullptr) dataSet_->IndexFieldNames();
}

// A null buffer writes a null value; otherwise it must hold the value in the field's binary form,
// as DataFromVariant builds it.
void TField::SetData(const void* buffer) {
    if (dataSet_ == nullptr) DatabaseErrorFmt(kSFieldNotBound, {DisplayName()});
    dataSet_->SetFieldData(*this, buffer);
}

void TField::Validate(const void* buffer) {
    if (!OnValidate) return;
    // While the handler runs, the field reads as the value about to be written.
    validating_ = true;
    // Only the pointer is kept, so the buffer must stay valid until the handler returns. Readers
    // look at it only while validating_ is true, which is why the restore step resets just the
    // flag.
    validatingValue_ = static_cast<const uint8_t*>(buffer);
    // Resetting in a destructor also covers a handler that rejects the value by throwing;
    // otherwise the field would go on reading the rejected value.
    struct Restore {
        TField& field;
        ~Restore() { field.validating_ = false; }
    } restore{*this};
    OnValidate(*this);
}

void TField::Change() {
    if (OnChange) OnChange(*this);
}

// For a blob this reads the whole value, and an empty blob counts as null. For other fields a null
// buffer asks the data set only about presence, so nothing is copied.
bool TField::IsNull() const {
    if (IsBlob()) return ReadBlob(*this).empty();
    if (validating_) return validatingValue_ == nullptr;
    return dataSet_ == nullptr || !dataSet_->GetFieldData(*this, nullptr);
}

// During validation the data set is bypassed, because it would answer from the record and not from
// the pending value. An unbound field also takes the buffer path, where GetData returns false and
// the result is null.
Variant TField::Value() const {
    if (!validating_ && dataSet_ != nullptr) return dataSet_->GetFieldValue(*this);
    return ValueThroughBuffer();
}

// Chooses its source as Value does, but leaves the comparison to the data set, so a storage can
// compare in place without building a variant.
bool TField::ValueEquals(const Variant& value) const {
    if (!validating_ && dataSet_ != nullptr) return dataSet_->FieldValueEquals(*this, value);
    return ValueThroughBuffer() == value;
}

// Must not call Value: the data set's default GetFieldValue calls this method, and the two would
// recurse without end. VariantFromData runs only for a present value, so its overrides need no
// null check.
Variant TField::ValueThroughBuffer() const {
    return WithValue(*this, [this](bool present, const uint8_t* data) {
        return present ? VariantFromData(data) : Variant::Null();
    });
}

// The read-only test comes first, so it covers blobs and nulls as well. It applies only to a bound
// field; an unbound one fails later with the not-bound error.
void TField::SetValue(const Variant& value) {
    if (readOnly_ && dataSet_ != nullptr && !dataSet_->AllowsReadOnlyWrites()) {
        DatabaseErrorFmt(kSFieldReadOnly, {DisplayName()});
    }
    // Blobs have no fixed-size buffer to pass to SetData. A null is written as an empty value,
    // which IsNull reports as null again.
    if (IsBlob()) {
        static_cast<TBlobField&>(*this).SetAsBytes(
            value.IsNull() || value.IsEmpty() ? std::string() : value.AsAnsiString());
        return;
    }
    if (value.IsNull() || value.IsEmpty()) {
        SetData(nullptr);
        return;
    }
    // Conversion finishes before anything is written, so a value it refuses leaves the record as
    // it was. The vector also keeps the bytes alive during SetData.
    const std::vector<uint8_t> data = DataFromVariant(value);
    SetData(data.data());
}

// Null reads as an empty string here, and as zero, false or a default date in the readers below. A
// caller that must tell null from such a value asks IsNull.
std::string TField::AsString() const {
    const Variant value = Value();
    return value.IsNull() ? std::string() : value.AsAnsiString();
}

int32_t TField::AsInteger() const {
    const Variant value = Value();
    return value.IsNull() ? 0 : value.AsInteger();
}

double TField::AsFloat() const {
    const Variant value = Value();
    return value.IsNull() ? 0.0 : value.AsDouble();
}

Currency TField::AsCurrency() const {
    const Variant value = Value();
    return value.IsNull() ? Currency{} : value.AsCurrency();
}

bool TField::AsBoolean() const {
    const Variant value = Value();
    return !value.IsNull() && value.AsBoolean();
}

TDateTime TField::AsDateTime() const {
    const Variant value = Value();
    return value.IsNull() ? TDateTime{} : value.AsDateTime();
}

// --- texts ----------------------------------------------------------------------------------

Variant TStringField::VariantFromData(const uint8_t* data) const {
    // A text that fills the field may have no terminating zero, so the search stops after Size()
    // bytes. With a Size() of 5, the bytes of "AB" and a zero give "AB", while "ABCDE" is taken
    // whole.
    const auto* text = reinterpret_cast<const char*>(data);
    return Variant(std::string(text, strnlen(text, static_cast<size_t>(Size()))));
}

// Longer text is cut without an error: with a Size() of 3, "ABCDE" is stored as "ABC". The
// zero-filled buffer ends shorter text, where VariantFromData stops.
std::vector<uint8_t> TStringField::DataFromVariant(const Variant& value) const {
    const std::string text = value.AsAnsiString();
    std::vector<uint8_t> data(static_cast<size_t>(DataSize()), 0);
    std::memcpy(data.data(), text.data(), std::min(text.size(), static_cast<size_t>(Size())));
    return data;
}

Variant TWideStringField::VariantFromData(const uint8_t* data) const {
    // Size() counts UTF-16 units, so unit i lies at byte 2 * i. Reading ends at a zero unit or
    // after Size() units.
    std::u16string text;
    for (int i = 0; i < Size(); ++i) {
        const auto c = LoadUnaligned<char16_t>(data + 2 * i);
        if (c == u'\0') break;
        text += c;
    }
    return Variant(std::move(text));
}

// The limit is taken in UTF-16 units and then doubled into bytes: "ABCDE" with a Size() of 3
// copies 6 bytes, "ABC". The rest stays zero.
std::vector<uint8_t> TWideStringField::DataFromVariant(const Variant& value) const {
    const std::u16string text = value.AsWideString();
    std::vector<uint8_t> data(static_cast<size_t>(DataSize()), 0);
    std::memcpy(data.data(), text.data(), std::min(text.size(), static_cast<size_t>(Size())) * 2);
    return data;
}

// --- numbers --------------------------------------------------------------------------------

int TIntegerFieldBase::DataSize() const {
    // These widths must agree with the types that VariantFromData loads and DataFromVariant
    // writes, because readers size their buffer from here.
    switch (DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftWord:
            return 2;
        case TFieldType::ftLargeint:
            return 8;
        default:
            return 4;
    }
}

// The declared type decides the sign as well as the width: the bytes FF FF read as -1 for
// ftSmallint but as 65535 for ftWord.
Variant TIntegerFieldBase::VariantFromData(const uint8_t* data) const {
    switch (DataType()) {
        case TFieldType::ftSmallint:
            return Variant(LoadUnaligned<int16_t>(data));
        case TFieldType::ftWord:
            return Variant(LoadUnaligned<uint16_t>(data));
        case TFieldType::ftLargeint:
            return Variant(LoadUnaligned<int64_t>(data));
        default:
            return Variant(LoadUnaligned<int32_t>(data));
    }
}

// Both bounds are inclusive. Types not named here get the 32-bit range, matching the four-byte
// default of DataSize.
std::pair<int64_t, int64_t> IntegerFieldRange(TFieldType type) {
    switch (type) {
        case TFieldType::ftSmallint:
            return {INT16_MIN, INT16_MAX};
        case TFieldType::ftWord:
            return {0, UINT16_MAX};
        case TFieldType::ftLargeint:
            return {INT64_MIN, INT64_MAX};
        default:
            return {INT32_MIN, INT32_MAX};
    }
}

// The value is checked as 64 bits before it is narrowed. Without the check, 40000 written to an
// ftSmallint field would wrap to -25536; instead it raises the range error with -32768 and 32767
// as limits.
std::vector<uint8_t> TIntegerFieldBase::DataFromVariant(const Variant& value) const {
    const int64_t v = value.AsInt64();
    const auto [lo, hi] = IntegerFieldRange(DataType());
    if (v < lo || v > hi) {
        // The temporary strings from to_string live until the end of this full expression, so the
        // views made of them stay valid during the call.
        DatabaseErrorFmt(kSFieldRangeError, {std::to_string(v), DisplayName(), std::to_string(lo),
                                             std::to_string(hi)});
    }
    switch (DataType()) {
        case TFieldType::ftSmallint:
            return Bytes(static_cast<int16_t>(v));
        case TFieldType::ftWord:
            return Bytes(static_cast<uint16_t>(v));
        case TFieldType::ftLargeint:
            return Bytes(v);
        default:
            return Bytes(static_cast<int32_t>(v));
    }
}

// Two bytes are stored, and any nonzero value reads as true, but writing gives just 0 or 1. A
// stored 0xFFFF therefore becomes 1 once true is written back.
Variant TBooleanField::VariantFromData(const uint8_t* data) const {
    return Variant(LoadUnaligned<uint16_t>(data) != 0);
}

std::vector<uint8_t> TBooleanField::DataFromVariant(const Variant& value) const {
    return Bytes(static_cast<uint16_t>(value.AsBoolean() ? 1 : 0));
}

Variant TFloatField::VariantFromData(const uint8_t* data) const {
    return Variant(LoadUnaligned<double>(data));
}

std::vector<uint8_t> TFloatField::DataFromVariant(const Variant& value) const {
    return Bytes(value.AsDouble());
}

Variant TBCDField::VariantFromData(const uint8_t* data) const {
    return Variant(BcdToCurrency(LoadUnaligned<TBcd>(data)));
}

std::vector<uint8_t> TBCDField::DataFromVariant(const Variant& value) const {
    // A precision that is not positive falls back to 32. Size() is capped at 4 because Currency
    // carries four decimal places: 8 passes 4, while 2 stays 2.
    const int precision = precision_ > 0 ? precision_ : 32;
    return Bytes(CurrencyToBcd(value.AsCurrency(), precision, std::min(Size(), 4)));
}

// --- dates ----------------------------------------------------------------------------------

Variant TDateTimeFieldBase::VariantFromData(const uint8_t* data) const {
    // Each type has its own stored form: a 32-bit day number, 32-bit milliseconds, or a double
    // holding date and time. DataFromVariant must write the same form.
    switch (DataType()) {
        case TFieldType::ftDate:
            return Variant(DateTimeFromDayNumber(LoadUnaligned<int32_t>(data)));
        case TFieldType::ftTime:
            return Variant(DateTimeFromMilliseconds(LoadUnaligned<int32_t>(data)));
        default:
            return Variant(DateTimeFromTimeStamp(LoadUnaligned<double>(data)));
    }
}

// An ftDate field drops the time of day and an ftTime field drops the day; the default case keeps
// both.
std::vector<uint8_t> TDateTimeFieldBase::DataFromVariant(const Variant& value) const {
    const DayAndTime parts = SplitDateTime(value.AsDateTime());
    switch (DataType()) {
        case TFieldType::ftDate:
            return Bytes(static_cast<int32_t>(parts.dayNumber));
        case TFieldType::ftTime:
            // Stored without a cast, so the type of msecs must stay as wide as the int32_t that
            // VariantFromData loads.
            return Bytes(parts.msecs);
        default:
            return Bytes(TimeStampFromDateTime(value.AsDateTime()));
    }
}

Variant TSQLTimeStampField::VariantFromData(const uint8_t* data) const {
    return Variant(LoadUnaligned<TSQLTimeStamp>(data));
}

std::vector<uint8_t> TSQLTimeStampField::DataFromVariant(const Variant& value) const {
    // A value that is already a timestamp is copied as it is, without a detour through TDateTime.
    if (value.Type() == VarType::SQLTimeStamp) return Bytes(value.Get<TSQLTimeStamp>());
    const DayAndTime parts = SplitDateTime(value.AsDateTime());
    const CivilDate date = DateFromDayNumber(parts.dayNumber);
    TSQLTimeStamp stamp;
    stamp.Year = static_cast<int16_t>(date.year);
    stamp.Month = static_cast<uint16_t>(date.month);
    stamp.Day = static_cast<uint16_t>(date.day);
    // Splits the milliseconds of the day. For 45296789 the hour is 12, the minute 754 % 60 = 34,
    // the second 45296 % 60 = 56 and the fraction 789, so Fractions counts milliseconds. The hour
    // has no modulo and relies on msecs staying below one day.
    stamp.Hour = static_cast<uint16_t>(parts.msecs / 3600000);
    stamp.Minute = static_cast<uint16_t>(parts.msecs / 60000 % 60);
    stamp.Second = static_cast<uint16_t>(parts.msecs / 1000 % 60);
    stamp.Fractions = static_cast<uint32_t>(parts.msecs % 1000);
    return Bytes(stamp);
}

// --- blobs and variants ---------------------------------------------------------------------

std::string TBlobField::AsBytes() const {
    return ReadBlob(*this);
}

// Writes the value through a stream opened for writing; an empty string writes no bytes.
void TBlobField::SetAsBytes(const std::string& bytes) {
    if (DataSet() == nullptr) DatabaseErrorFmt(kSFieldNotBound, {DisplayName()});
    const std::unique_ptr<TStream> stream =
        DataSet()->CreateBlobStream(*this, TBlobStreamMode::bmWrite);
    stream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Ignores the buffer and reads the stream, since a blob's length is not bounded by DataSize().
// Empty becomes null, in line with IsNull.
Variant TBlobField::VariantFromData(const uint8_t*) const {
    const std::string bytes = AsBytes();
    return bytes.empty() ? Variant::Null() : Variant(bytes);
}

// SetValue does not come here for blobs, as it hands them to SetAsBytes first. The result is as
// long as the value, not DataSize().
std::vector<uint8_t> TBlobField::DataFromVariant(const Variant& value) const {
    const std::string bytes = value.AsAnsiString();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Only a present value raises this error; ValueThroughBuffer turns a null into a null variant
// before calling here. No return is needed because the error routine never returns.
Variant TVariantField::VariantFromData(const uint8_t*) const {
    DatabaseErrorFmt(kSFieldUnsupportedType, {DisplayName()});
}

// SetValue handles null before converting, so only a real value raises this error.
std::vector<uint8_t> TVariantField::DataFromVariant(const Variant&) const {
    DatabaseErrorFmt(kSFieldUnsupportedType, {DisplayName()});
}

// Returns a field not yet bound to a data set and owned by the caller. The size matters only for
// the two string types and the two BCD types; the other cases ignore it.
std::unique_ptr<TField> CreateField(TFieldType type, int size) {
    using T = TFieldType;
    switch (type) {
        case T::ftString:
            return std::make_unique<TStringField>(size);
        case T::ftGuid:
            return std::make_unique<TGuidField>();
        case T::ftWideString:
            return std::make_unique<TWideStringField>(size);
        case T::ftSmallint:
            return std::make_unique<TSmallintField>();
        case T::ftWord:
            return std::make_unique<TWordField>();
        case T::ftInteger:
            return std::make_unique<TIntegerField>();
        case T::ftAutoInc:
            return std::make_unique<TAutoIncField>();
        case T::ftLargeint:
            return std::make_unique<TLargeintField>();
        case T::ftBoolean:
            return std::make_unique<TBooleanField>();
        case T::ftFloat:
            return std::make_unique<TFloatField>();
        case T::ftCurrency:
            return std::make_unique<TCurrencyField>();
        case T::ftBCD:
            // A size of zero or less selects the default of 4, so 0 gives 4 while 2 is passed on.
            return std::make_unique<TBCDField>(size > 0 ? size : 4);
        case T::ftFMTBcd:
            return std::make_unique<TFMTBCDField>(size > 0 ? size : 8);
        case T::ftDate:
            return std::make_unique<TDateField>();
        case T::ftTime:
            return std::make_unique<TTimeField>();
        case T::ftDateTime:
            return std::make_unique<TDateTimeField>();
        case T::ftTimeStamp:
            return std::make_unique<TSQLTimeStampField>();
        case T::ftMemo:
            return std::make_unique<TMemoField>();
        case T::ftWideMemo:
            return std::make_unique<TWideMemoField>();
        case T::ftGraphic:
            return std::make_unique<TGraphicField>();
        case T::ftBlob:
        case T::ftFmtMemo:
        case T::ftParadoxOle:
        case T::ftDBaseOle:
        case T::ftTypedBinary:
            // These types share one class, so the type is passed along to keep them
            // distinguishable.
            return std::make_unique<TBlobField>(type);
        case T::ftVariant:
            return std::make_unique<TVariantField>();
        default:
            // Types without a case, such as ftBytes, end here with "No field class serves the
            // field type Bytes".
            DatabaseErrorFmt(kSUnknownFieldType, {FieldTypeName(type)});
    }
}

}  // namespace kord
