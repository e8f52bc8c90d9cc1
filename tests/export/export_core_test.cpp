// The provider registry, the dispatch of tagged values to the typed operations, the export's
// resource texts and its text functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/core/export_text.h"
#include "export/xls/xls_export_provider.h"
#include "platform/core/bcd.h"
#include "platform/core/code_page.h"
#include "platform/core/texts/export_strings.h"
#include "tests/export/fixed_number_text.h"

namespace kord {
namespace {

using ::testing::ElementsAre;

// A provider that records which typed operation each put reached, and with what.
class RecordingProvider : public TcxCustomExportProvider {
public:
    explicit RecordingProvider(const std::string& fileName) : TcxCustomExportProvider(fileName) {}
    // The type code the registry files this class under. It has to differ from 1, the code
    // TcxXLSExportProvider holds, because the registry refuses a second class for a taken code.
    static int ExportType() { return 4; }
    static std::string ExportName() { return "recording"; }

    // One entry per logged put, in call order, as the operation's name, a space and the value, for
    // example "Integer -8". Row and column are not recorded.
    std::vector<std::string> calls;

    void Finish() override {}
    const CellStyle* CellStyleOf(int, int) override { return nullptr; }
    const CellStyle* StyleAt(int) override { return nullptr; }
    int AddStyle(CellStyle&) override { return 0; }
    void PutBoolean(int, int, bool value) override { Log("Boolean", value ? "true" : "false"); }
    // Logs the raw scaled integer rather than a decimal, so the comparison is exact: 23.7257 is
    // logged as 237257, four decimal places being implied.
    void PutCurrency(int, int, Currency value) override {
        Log("Currency", std::to_string(value.scaled));
    }
    void PutFloat(int, int, double value) override {
        Log("Float", testing::FixedNumberText(value));
    }
    void PutDateTime(int, int, TDateTime value) override {
        Log("DateTime", testing::FixedNumberText(value.value));
    }
    void PutInteger(int, int, int32_t value) override { Log("Integer", std::to_string(value)); }
    void PutAnsiText(int, int, std::string_view text) override {
        Log("AnsiText", std::string(text));
    }
    // Only the number of UTF-16 units is logged, which keeps the log in plain bytes: u"щось" gives
    // "WideText 4".
    void PutWideText(int, int, std::u16string_view text) override {
        Log("WideText", std::to_string(text.size()));
    }
    void ApplyStyleIndex(int, int, int) override {}
    void CopyCellStyle(int, int, int, int) override {}
    void ApplyStyle(int, int, CellStyle&) override {}
    void MergeAndStyle(int, int, int, int, int) override {}
    void AddMergedRange(int, int, int, int) override {}
    void SizeColumn(int, int) override {}
    void SetBaseStyle(CellStyle&) override {}
    void SetSheetExtent(int, int, bool) override {}
    void SizeRow(int, int) override {}
    void PutPicture(int, int, const ExportPicture*) override {}
    bool CanHoldPictures() override { return false; }
    void SetPageSetup(const SheetPageSetup&) override {}

private:
    void Log(const std::string& operation, const std::string& value) {
        calls.push_back(operation + " " + value);
    }
};

TEST(ExportRegistry, CreatesTheProviderOfATypeCodeAndNamesAnUnknownOne) {
    TcxXLSExportProvider::Register();
    // The class is registered by now, so adding it again returns false, as does adding null.
    EXPECT_FALSE(TcxExport::AddProviderClass(ProviderClassOf<TcxXLSExportProvider>()));
    EXPECT_FALSE(TcxExport::AddProviderClass(nullptr));
    EXPECT_EQ(TcxExport::FindProviderClass(1).ExportName(), "Export to MS Excel (*.xls)");

    const std::string path = ::testing::TempDir() + "registry.xls";
    const std::shared_ptr<IcxExportProvider> provider = TcxExport::NewProvider(1, path);
    EXPECT_NE(dynamic_cast<TcxXLSExportProvider*>(provider.get()), nullptr);
    EXPECT_FALSE(provider->CanHoldPictures());

    // The message matters as well as the type, so the exception is caught by hand. FAIL is reached
    // only when nothing was thrown.
    try {
        TcxExport::NewProvider(7, path);
        FAIL();
    } catch (const EcxExportData& error) {
        EXPECT_STREQ(error.what(), "Unsupported export type: 7");
    }
}

TEST(ExportRegistry, RefusesASecondClassForATakenTypeCode) {
    // Static, so that a pointer the registry might keep would stay valid after the test returns.
    // Its first function answers 1, the code already taken by the XLS provider.
    static const TcxExportProviderClass impostor{
        [] { return 1; }, [] { return std::string("impostor"); },
        [](const std::string& f) -> std::shared_ptr<IcxExportProvider> {
            return std::make_shared<RecordingProvider>(f);
        }};
    // Registrations outlast a single test, and each test that needs code 1 taken registers the
    // class itself, so it also works when run alone.
    TcxXLSExportProvider::Register();
    EXPECT_FALSE(TcxExport::AddProviderClass(&impostor));
    // Expects true, so code 4 must still be free in this process when the test gets here.
    EXPECT_TRUE(TcxExport::AddProviderClass(ProviderClassOf<RecordingProvider>()));
    EXPECT_EQ(TcxExport::FindProviderClass(4).ExportName(), "recording");
}

TEST(PutVariant, EachKindReachesItsTypedOperation) {
    RecordingProvider provider("dispatch.xls");
    // The same moment as TDateTime 40179.25 below: day 40179 is 1 January 2010 and the fraction
    // .25 is six hours. Both must therefore log the same text.
    TSQLTimeStamp stamp;
    stamp.Year = 2010;
    stamp.Month = 1;
    stamp.Day = 1;
    stamp.Hour = 6;
    const Variant values[] = {
        Variant(true),
        Variant(std::string("a\r\nb")),
        Variant(std::u16string(u"щось")),
        Variant(int8_t{-8}),
        Variant(uint16_t{65535}),
        Variant(int32_t{-2000000000}),
        Variant(uint32_t{3000000000u}),  // beyond the signed range: a float keeps it
        Variant(int64_t{1} << 40),
        Variant(2.5f),
        Variant(Currency{237257}),
        Variant(TDateTime{40179.25}),
        Variant(stamp),
        Variant(CurrencyToBcd(Currency{237257})),
        Variant(),
        Variant::Null(),
        Variant(std::vector<Variant>{Variant(1)}),
    };
    for (const Variant& value : values) provider.PutVariant(0, 0, value);
    // Sixteen values give thirteen calls, in the order of the array: the empty variant, the null
    // and the array of variants reach no typed operation. The ANSI text has lost its carriage
    // return, and 1 << 40, too wide for PutInteger, arrives as a float.
    EXPECT_THAT(provider.calls,
                ElementsAre("Boolean true", "AnsiText a\nb", "WideText 4", "Integer -8",
                            "Integer 65535", "Integer -2000000000", "Float 3000000000.000000",
                            "Float 1099511627776.000000", "Float 2.500000", "Currency 237257",
                            "DateTime 40179.250000", "DateTime 40179.250000", "Currency 237257"));
}

TEST(PutVariant, ADecimalThatCurrencyCannotHoldExactlyIsAFloat) {
    RecordingProvider provider("decimal.xls");
    TBcd bcd{};
    bcd.Precision = 6;
    bcd.SignSpecialPlaces = 6;  // 0.123456: six decimal places
    // Two decimal digits are packed into each byte, so three bytes hold the six digits 123456.
    // Currency keeps four decimal places and would round them to 0.1235, whereas 23.7257 in the
    // test above fits and stays a currency.
    bcd.Fraction[0] = 0x12;
    bcd.Fraction[1] = 0x34;
    bcd.Fraction[2] = 0x56;
    provider.PutVariant(0, 0, Variant(bcd));
    EXPECT_THAT(provider.calls, ElementsAre("Float 0.123456"));
}

TEST(ResourceTexts, AReplacementTextIsUsedFromThenOn) {
    // Replacements are handed over in the ANSI code page, while ResourceText and the exception's
    // message come back as UTF-8, the encoding of the literals compared here.
    cxSetResourceString(scxInvalidCellDimension, Utf8ToAnsi("Невірний розмір клітинки"));
    EXPECT_EQ(ResourceText(scxInvalidCellDimension), "Невірний розмір клітинки");
    // %1 marks where the type code goes, so a replacement text may place it anywhere in its
    // sentence.
    cxSetResourceString(scxUnsupportedExport, Utf8ToAnsi("Тип %1 не підтримується"));
    try {
        TcxExport::NewProvider(9, "x.xls");
        FAIL();
    } catch (const EcxExportData& error) {
        EXPECT_STREQ(error.what(), "Тип 9 не підтримується");
    }
    // Replacements hold for the whole process. The built-in texts are put back because the
    // registry test compares the English message.
    cxSetResourceString(scxInvalidCellDimension, scxInvalidCellDimension.builtIn);
    cxSetResourceString(scxUnsupportedExport, scxUnsupportedExport.builtIn);
    EXPECT_EQ(ResourceText(scxWorkbookWrite), "Error write XLS file");
    EXPECT_EQ(ResourceText(scxStyleManagerKill),
              "The Style Manager is currently being used elsewhere and can not be released at "
              "this stage");
}

TEST(ExportText, CarriageReturnsCodePagesAndNonAsciiBytes) {
    // Every carriage return goes, whether leading, trailing or before a line feed; the line feeds
    // stay.
    EXPECT_EQ(RemoveCarriageReturns(std::string_view("\ra\r\nb\r")), "a\nb");
    EXPECT_EQ(RemoveCarriageReturns(std::u16string_view(u"x\r\ny")), u"x\ny");
    // 0x7F is the last ASCII byte and 0x80 the first beyond it, so these two lines pin the
    // boundary.
    EXPECT_FALSE(HasNonAscii("plain text 127\x7F"));
    EXPECT_TRUE(HasNonAscii("\x80"));
    // The second argument is a font charset number, not a code page. It decides which letter a
    // byte above 0x7F stands for: 204 reads 0xC0 as in code page 1251, 238 reads 0x8A as in 1250
    // and 161 reads 0xE0 as in 1253.
    EXPECT_EQ(AnsiToWideWithCharset("\xC0", 204), u"А");
    EXPECT_EQ(AnsiToWideWithCharset("\xC0", 0), u"А") << "the system's code page, 1251";
    EXPECT_EQ(AnsiToWideWithCharset("\x8A", 238), u"Š");
    EXPECT_EQ(AnsiToWideWithCharset("\xE0", 161), u"ΰ");
    EXPECT_EQ(WideToAnsiWithCharset(u"Š", 238), "\x8A");
    // Charset 1 also ends at the system's code page here: Ї is 0xAF in 1251.
    EXPECT_EQ(WideToAnsiWithCharset(u"Ї", 1), "\xAF");
}

}  // namespace
}  // namespace kord
