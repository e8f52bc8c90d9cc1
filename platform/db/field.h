// Field objects: one per column of a data set, in field order. A field knows its name, type,
// declared size and kind, reads and writes its value in the data set's current record through the
// data set's field-data hooks, and converts between its binary record format and variants.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/variant.h"
#include "platform/db/field_types.h"

namespace kord {

class TDataSet;

enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

class TField {
public:
    TField(TFieldType type, int size);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    // Identity and declaration.
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    const std::string& Name() const { return name_; }  // component name
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& DisplayLabel() const {
        return displayLabel_.empty() ? fieldName_ : displayLabel_;
    }
    void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    const std::string& DisplayName() const { return DisplayLabel(); }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    // Bytes of the value in a record buffer, in the binary format of the type.
    virtual int DataSize() const = 0;
    TFieldKind FieldKind() const { return kind_; }
    void SetFieldKind(TFieldKind kind) { kind_ = kind; }
    bool Calculated() const { return kind_ == TFieldKind::fkCalculated; }
    bool Lookup() const { return kind_ == TFieldKind::fkLookup; }
    bool IsBlob() const { return IsBlobType(dataType_); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth(); }
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    virtual TAlignment Alignment() const { return TAlignment::taLeftJustify; }

    // Binding, set by the data set: the definition number (1-based, 0 for calculated and lookup
    // fields), the blob number for blob fields, and the position in the data set's field list.
    TDataSet* DataSet() const { return dataSet_; }
    int FieldNo() const { return fieldNo_; }
    int Offset() const { return offset_; }
    int Index() const { return index_; }

    // Value of the current record.
    bool IsNull() const;
    Variant Value() const;
    // The value read by copying it out of the record with GetData: how Value() reads it from a
    // data set that has no faster way (TDataSet::GetFieldValue).
    Variant ValueThroughBuffer() const;
    void SetValue(const Variant& value);
    // Value() == value, compared where the value lies when the data set holds it in its binary
    // format: a filter handler comparing fields with fixed values builds no variant per record.
    bool ValueEquals(const Variant& value) const;
    std::string AsString() const;  // empty for null
    void SetAsString(const std::string& text) { SetValue(Variant(text)); }
    int32_t AsInteger() const;  // 0 for null
    double AsFloat() const;     // 0 for null
    Currency AsCurrency() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    void Clear() { SetValue(Variant::Null()); }
    // The text a data-aware view shows for the value; empty for null.
    virtual std::string DisplayText() const { return AsString(); }

    // Raw access to the current record: GetData fills DataSize() bytes and tells whether the value
    // is present; SetData with no bytes makes the value null.
    bool GetData(void* buffer) const;
    void SetData(const void* buffer);

    // Binary format and variants.
    virtual Variant VariantFromData(const uint8_t* data) const = 0;
    // The binary form of a value; EVariantError when the value does not convert to the type.
    virtual std::vector<uint8_t> DataFromVariant(const Variant& value) const = 0;

    // Events.
    std::function<void(TField&)> OnChange;
    std::function<void(TField&)> OnValidate;
    void Validate(const void* buffer);  // runs OnValidate with the value about to be written
    void Change();                      // runs OnChange after a value was written

protected:
    virtual int DefaultDisplayWidth() const { return 10; }

private:
    friend class TDataSet;
    void Bind(TDataSet* dataSet, int index) {
        dataSet_ = dataSet;
        index_ = index;
    }

    std::string fieldName_;
    std::string name_;
    std::string displayLabel_;
    TFieldType dataType_;
    int size_;
    TFieldKind kind_ = TFieldKind::fkData;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    int displayWidth_ = 0;
    TDataSet* dataSet_ = nullptr;
    int fieldNo_ = 0;
    int offset_ = 0;
    int index_ = -1;
    bool validating_ = false;                   // OnValidate runs and sees validatingValue_
    const uint8_t* validatingValue_ = nullptr;  // none for a null value
};

// 8-bit text (Windows-1251), at most Size characters, zero-terminated in the record.
class TStringField : public TField {
public:
    explicit TStringField(int size = 20, TFieldType type = TFieldType::ftString)
        : TField(type, size) {}
    int DataSize() const override { return Size() + 1; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;

protected:
    int DefaultDisplayWidth() const override { return Size(); }
};

class TGuidField : public TStringField {
public:
    TGuidField() : TStringField(38, TFieldType::ftGuid) {}
};

// UTF-16 text, at most Size characters, zero-terminated in the record.
class TWideStringField : public TField {
public:
    explicit TWideStringField(int size = 20) : TField(TFieldType::ftWideString, size) {}
    int DataSize() const override { return (Size() + 1) * 2; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;

protected:
    int DefaultDisplayWidth() const override { return Size(); }
};

// Integers of 16, 32 and 64 bits, signed or unsigned, right-aligned.
class TIntegerFieldBase : public TField {
public:
    using TField::TField;
    TAlignment Alignment() const override { return TAlignment::taRightJustify; }
    int DataSize() const override;
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;
};

// The lowest and highest value an integer field of `type` holds: 16 bits signed (ftSmallint) or
// unsigned (ftWord), 64 bits (ftLargeint), 32 bits signed for the other integer types.
std::pair<int64_t, int64_t> IntegerFieldRange(TFieldType type);

class TSmallintField : public TIntegerFieldBase {
public:
    TSmallintField() : TIntegerFieldBase(TFieldType::ftSmallint, 0) {}
};
class TWordField : public TIntegerFieldBase {
public:
    TWordField() : TIntegerFieldBase(TFieldType::ftWord, 0) {}
};
class TIntegerField : public TIntegerFieldBase {
public:
    TIntegerField() : TIntegerFieldBase(TFieldType::ftInteger, 0) {}

protected:
    explicit TIntegerField(TFieldType type) : TIntegerFieldBase(type, 0) {}
};
class TAutoIncField : public TIntegerField {
public:
    TAutoIncField() : TIntegerField(TFieldType::ftAutoInc) {}
};
class TLargeintField : public TIntegerFieldBase {
public:
    TLargeintField() : TIntegerFieldBase(TFieldType::ftLargeint, 0) {}
};

class TBooleanField : public TField {
public:
    TBooleanField() : TField(TFieldType::ftBoolean, 0) {}
    int DataSize() const override { return 2; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;
};

// Doubles; `Currency` marks money values that views format as such.
class TFloatField : public TField {
public:
    explicit TFloatField(TFieldType type = TFieldType::ftFloat) : TField(type, 0) {}
    int DataSize() const override { return 8; }
    TAlignment Alignment() const override { return TAlignment::taRightJustify; }
    bool Currency() const { return currency_; }
    void SetCurrency(bool currency) { currency_ = currency; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;

private:
    bool currency_ = false;
};

class TCurrencyField : public TFloatField {
public:
    TCurrencyField() : TFloatField(TFieldType::ftCurrency) { SetCurrency(true); }
};

// Decimals held in the 34-byte decimal format; their values are currency (four places).
// Precision is the number of digits, Size the number of decimal places.
class TBCDField : public TField {
public:
    explicit TBCDField(int scale = 4, TFieldType type = TFieldType::ftBCD) : TField(type, scale) {}
    int DataSize() const override { return 34; }
    TAlignment Alignment() const override { return TAlignment::taRightJustify; }
    int Precision() const { return precision_; }
    void SetPrecision(int precision) { precision_ = precision; }
    bool Currency() const { return currency_; }
    void SetCurrency(bool currency) { currency_ = currency; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;

private:
    int precision_ = 0;
    bool currency_ = false;
};

class TFMTBCDField : public TBCDField {
public:
    explicit TFMTBCDField(int scale = 8) : TBCDField(scale, TFieldType::ftFMTBcd) {}
};

// Dates (day numbers), times (milliseconds since midnight) and date-times (time stamps).
class TDateTimeFieldBase : public TField {
public:
    using TField::TField;
    int DataSize() const override { return DataType() == TFieldType::ftDateTime ? 8 : 4; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;
};

class TDateField : public TDateTimeFieldBase {
public:
    TDateField() : TDateTimeFieldBase(TFieldType::ftDate, 0) {}
};
class TTimeField : public TDateTimeFieldBase {
public:
    TTimeField() : TDateTimeFieldBase(TFieldType::ftTime, 0) {}
};
class TDateTimeField : public TDateTimeFieldBase {
public:
    TDateTimeField() : TDateTimeFieldBase(TFieldType::ftDateTime, 0) {}
};

class TSQLTimeStampField : public TField {
public:
    TSQLTimeStampField() : TField(TFieldType::ftTimeStamp, 0) {}
    int DataSize() const override { return 16; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;
};

// Values of any length kept outside the record block; read and written through blob streams.
class TBlobField : public TField {
public:
    explicit TBlobField(TFieldType type = TFieldType::ftBlob) : TField(type, 0) {}
    int DataSize() const override { return 0; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;
    // The whole value of the current record (empty when it has none).
    std::string AsBytes() const;
    void SetAsBytes(const std::string& bytes);
    // Set once a blob stream has written the value of the record being edited.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

private:
    bool modified_ = false;
};

class TMemoField : public TBlobField {
public:
    TMemoField() : TBlobField(TFieldType::ftMemo) {}
};
class TWideMemoField : public TBlobField {
public:
    TWideMemoField() : TBlobField(TFieldType::ftWideMemo) {}
};
class TGraphicField : public TBlobField {
public:
    TGraphicField() : TBlobField(TFieldType::ftGraphic) {}
};

// A variant-typed column; this layer declares it, but no storage of the system supports it.
class TVariantField : public TField {
public:
    TVariantField() : TField(TFieldType::ftVariant, 0) {}
    int DataSize() const override { return 16; }
    Variant VariantFromData(const uint8_t* data) const override;
    std::vector<uint8_t> DataFromVariant(const Variant& value) const override;
};

// A field object of the class that serves `type`; string types take `size` as their length.
std::unique_ptr<TField> CreateField(TFieldType type, int size);

}  // namespace kord
