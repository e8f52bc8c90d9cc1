// Built-in texts of the editors: colour names, the date editor, editor dialogs and clipboard
// commands, editor messages and values, the record navigator, editor descriptions, and the errors
// of masks and regular expressions. The program shows few of them, but replaces them all at start,
// so each has its key here with its built-in English text.
#pragma once

#include "platform/core/resource_strings.h"

namespace kord {

// --- colour names ---------------------------------------------------------------------------
inline constexpr TcxResourceString scxColorBlack{"Black"};
// The constants are inline, so all source files that include this header share one object for each
// text; plain constexpr would give each file its own copy at its own address.
inline constexpr TcxResourceString scxColorMaroon{"Maroon"};
// Among the sixteen basic web colours this name means the half-bright green (0, 128, 0), while
// Lime is the full (0, 255, 0). A translation needs two different words, or two entries of a
// colour list read alike.
inline constexpr TcxResourceString scxColorGreen{"Green"};
inline constexpr TcxResourceString scxColorOlive{"Olive"};
inline constexpr TcxResourceString scxColorNavy{"Navy"};
inline constexpr TcxResourceString scxColorPurple{"Purple"};
inline constexpr TcxResourceString scxColorTeal{"Teal"};
inline constexpr TcxResourceString scxColorGray{"Gray"};
inline constexpr TcxResourceString scxColorSilver{"Silver"};
inline constexpr TcxResourceString scxColorRed{"Red"};
inline constexpr TcxResourceString scxColorLime{"Lime"};
inline constexpr TcxResourceString scxColorYellow{"Yellow"};
inline constexpr TcxResourceString scxColorBlue{"Blue"};
inline constexpr TcxResourceString scxColorFuchsia{"Fuchsia"};
inline constexpr TcxResourceString scxColorAqua{"Aqua"};
inline constexpr TcxResourceString scxColorWhite{"White"};
// A state, not a seventeenth colour: code that pairs the names above with colour values must leave
// it out.
inline constexpr TcxResourceString scxColorNotSelected{"Color not selected"};

// --- the date editor ------------------------------------------------------------------------
inline constexpr TcxResourceString scxDateButtonToday{"Today"};
inline constexpr TcxResourceString scxDateButtonNow{"Now"};
inline constexpr TcxResourceString scxDateButtonClear{"Clear"};
inline constexpr TcxResourceString scxDateInvalid{"Invalid Date"};
// Differs from the button caption Today only in its small first letter, yet has its own key, so
// replacing the caption leaves this word as it was. The same holds for now and the Now button.
inline constexpr TcxResourceString scxDateWordToday{"today"};
inline constexpr TcxResourceString scxDateWordYesterday{"yesterday"};
inline constexpr TcxResourceString scxDateWordTomorrow{"tomorrow"};
// Each day is a constant of its own and carries no number, so code that turns a weekday number
// into a name must list the seven itself and settle which day comes first.
inline constexpr TcxResourceString scxDateWordSunday{"Sunday"};
inline constexpr TcxResourceString scxDateWordMonday{"Monday"};
inline constexpr TcxResourceString scxDateWordTuesday{"Tuesday"};
inline constexpr TcxResourceString scxDateWordWednesday{"Wednesday"};
inline constexpr TcxResourceString scxDateWordThursday{"Thursday"};
inline constexpr TcxResourceString scxDateWordFriday{"Friday"};
inline constexpr TcxResourceString scxDateWordSaturday{"Saturday"};
// The ordinals stop at seventh, as many as a week has days; there is no text for eighth and
// beyond.
inline constexpr TcxResourceString scxDateWordFirst{"first"};
inline constexpr TcxResourceString scxDateWordSecond{"second"};
inline constexpr TcxResourceString scxDateWordThird{"third"};
inline constexpr TcxResourceString scxDateWordFourth{"fourth"};
inline constexpr TcxResourceString scxDateWordFifth{"fifth"};
inline constexpr TcxResourceString scxDateWordSixth{"sixth"};
inline constexpr TcxResourceString scxDateWordSeventh{"seventh"};
// The initials of begin of month, as eom below is for end of month. They come from the English
// words, so another language needs its own short forms.
inline constexpr TcxResourceString scxDateWordBeginOfMonth{"bom"};
inline constexpr TcxResourceString scxDateWordEndOfMonth{"eom"};
inline constexpr TcxResourceString scxDateWordNow{"now"};

// --- editor dialog buttons, placeholders and clipboard commands -----------------------------
inline constexpr TcxResourceString scxEditorButtonOk{"&OK"};
// The ampersand marks the next letter as the keyboard shortcut and is not itself shown, as is
// usual in Windows captions: this one reads Cancel with C as its key. A replacement needs a mark
// on a letter of its own.
inline constexpr TcxResourceString scxEditorButtonCancel{"&Cancel"};
inline constexpr TcxResourceString scxEditorButtonClose{"&Close"};
inline constexpr TcxResourceString scxEditorMemoUpper{"(MEMO)"};
inline constexpr TcxResourceString scxEditorMemoLower{"(memo)"};
inline constexpr TcxResourceString scxEditorPictureUpper{"(PICTURE)"};
inline constexpr TcxResourceString scxEditorPictureLower{"(picture)"};
// The six commands mark different letters, T, C, P, D, L and A, so one menu can hold them all
// without a clash. Cut leaves C to Copy and marks its last letter; replacements should stay
// distinct in the same way.
inline constexpr TcxResourceString scxEditorCut{"Cu&t"};
inline constexpr TcxResourceString scxEditorCopy{"&Copy"};
inline constexpr TcxResourceString scxEditorPaste{"&Paste"};
inline constexpr TcxResourceString scxEditorDelete{"&Delete"};
inline constexpr TcxResourceString scxEditorLoad{"&Load..."};
inline constexpr TcxResourceString scxEditorSaveAs{"Save &As..."};

// --- editor messages and values -------------------------------------------------------------
inline constexpr TcxResourceString scxEditValueOutOfBounds{"Value out of bounds"};
inline constexpr TcxResourceString scxEditInvalidValue{"The edit value is invalid"};
inline constexpr TcxResourceString scxEditCancel{"Cancel"};
inline constexpr TcxResourceString scxEditOk{"OK"};
inline constexpr TcxResourceString scxEditDateConvertError{"Could not convert to date"};
inline constexpr TcxResourceString scxEditRepositoryItemNotAcceptable{
    "The repository item is not acceptable"};
inline constexpr TcxResourceString scxEditNumericConvertError{"Could not convert to numeric value"};
inline constexpr TcxResourceString scxEditCircularReference{"Circular referencing is not allowed"};
inline constexpr TcxResourceString scxEditPostError{"An error occured during posting edit value"};
inline constexpr TcxResourceString scxEditTimeConvertError{"Could not convert to time"};
// The text promises that the escape key abandons the changes, so an editor that shows it has to
// drop the edit on that key.
inline constexpr TcxResourceString scxEditInvalidInput{
    "Invalid input value. Use escape key to abandon changes"};
// The same words as the Boolean pair below under separate keys: replacing the check box texts
// leaves the Boolean ones at True and False, so a translation has to cover both pairs.
inline constexpr TcxResourceString scxEditCheckBoxTrue{"True"};
inline constexpr TcxResourceString scxEditCheckBoxFalse{"False"};
inline constexpr TcxResourceString scxEditBooleanTrue{"True"};
inline constexpr TcxResourceString scxEditBooleanFalse{"False"};
inline constexpr TcxResourceString scxEditCheckBoxGrayed{""};
inline constexpr TcxResourceString scxEditNullDisplayText{""};
inline constexpr TcxResourceString scxEditDialogOk{"OK"};
inline constexpr TcxResourceString scxEditError{"Error"};
inline constexpr TcxResourceString scxEditHyperLinkPrefix{"http://"};
inline constexpr TcxResourceString scxEditHyperLinkDoubleSlash{"//"};

// --- the record navigator -------------------------------------------------------------------
inline constexpr TcxResourceString scxNavigatorFirst{"First record"};
inline constexpr TcxResourceString scxNavigatorPrior{"Prior record"};
inline constexpr TcxResourceString scxNavigatorPriorPage{"Prior page"};
inline constexpr TcxResourceString scxNavigatorNext{"Next record"};
inline constexpr TcxResourceString scxNavigatorNextPage{"Next page"};
inline constexpr TcxResourceString scxNavigatorLast{"Last record"};
inline constexpr TcxResourceString scxNavigatorInsert{"Insert record"};
inline constexpr TcxResourceString scxNavigatorDelete{"Delete record"};
inline constexpr TcxResourceString scxNavigatorEdit{"Edit record"};
inline constexpr TcxResourceString scxNavigatorPost{"Post edit"};
inline constexpr TcxResourceString scxNavigatorCancel{"Cancel edit"};
inline constexpr TcxResourceString scxNavigatorRefresh{"Refresh data"};
inline constexpr TcxResourceString scxNavigatorSaveBookmark{"Save Bookmark"};
inline constexpr TcxResourceString scxNavigatorGotoBookmark{"Goto Bookmark"};
inline constexpr TcxResourceString scxNavigatorFilter{"Filter data"};
// A question, where the other navigator texts name actions: it has to be asked and answered before
// the record goes.
inline constexpr TcxResourceString scxNavigatorDeleteConfirmation{"Delete record?"};

// --- editor descriptions: the editor's name, a vertical bar, what it edits ------------------
inline constexpr TcxResourceString scxEditorDescriptionBlob{
    "BlobEdit|Edits a long text or picture value in a dropdown window"};
// Divided at the bar, this gives the name ButtonEdit and the description after it. No spaces
// surround the bar, so neither part needs trimming. A replacement has to keep the bar and use no
// second one in the description.
inline constexpr TcxResourceString scxEditorDescriptionButton{
    "ButtonEdit|A text editor with buttons that run commands"};
inline constexpr TcxResourceString scxEditorDescriptionCalc{
    "CalcEdit|A numeric editor with a dropdown calculator"};
inline constexpr TcxResourceString scxEditorDescriptionCheckBox{
    "CheckBox|Edits a value that is on, off or undetermined"};
inline constexpr TcxResourceString scxEditorDescriptionComboBox{
    "ComboBox|A text editor with a dropdown list of values"};
inline constexpr TcxResourceString scxEditorDescriptionCurrency{
    "CurrencyEdit|Edits money values in the currency format"};
inline constexpr TcxResourceString scxEditorDescriptionDate{
    "DateEdit|Edits dates with a dropdown calendar"};
inline constexpr TcxResourceString scxEditorDescriptionHyperLink{
    "HyperLink|Shows a link that opens its target when clicked"};
inline constexpr TcxResourceString scxEditorDescriptionImageComboBox{
    "ImageComboBox|Picks a value from a dropdown list of pictures and texts"};
inline constexpr TcxResourceString scxEditorDescriptionImage{"Image|Shows and edits a picture"};
inline constexpr TcxResourceString scxEditorDescriptionLookupComboBox{
    "LookupComboBox|Picks a key value from a dropdown list of another data set"};
inline constexpr TcxResourceString scxEditorDescriptionMask{
    "MaskEdit|A text editor whose input follows a mask"};
inline constexpr TcxResourceString scxEditorDescriptionMemo{"Memo|Edits text of several lines"};
// Adjacent literals are joined at compile time with nothing between them, so the space after
// dropdown has to stay: without it the text would end in "dropdownwindow".
inline constexpr TcxResourceString scxEditorDescriptionMRU{
    "MRUEdit|A text editor that offers the most recently used values (MRU) within a dropdown "
    "window"};
inline constexpr TcxResourceString scxEditorDescriptionPopup{
    "PopupEdit|A text editor that opens a window of controls in a dropdown"};
inline constexpr TcxResourceString scxEditorDescriptionSpin{
    "SpinEdit|A numeric editor with buttons that step the value"};
inline constexpr TcxResourceString scxEditorDescriptionRadioGroup{
    "RadioGroup|Picks one of several values with radio buttons"};
inline constexpr TcxResourceString scxEditorDescriptionText{"TextEdit|Edits a line of text"};
inline constexpr TcxResourceString scxEditorDescriptionTime{"TimeEdit|Edits a time of day"};
// There is no bar here, so the whole text is the name. Code that searches for the bar must handle
// not finding it: with std::string, npos + 1 wraps to 0, and the name would come back as the
// description too.
inline constexpr TcxResourceString scxEditorDescriptionLine{"Line"};

// --- masks and regular expressions ----------------------------------------------------------
inline constexpr TcxResourceString scxMaskCharacter{"Char"};
// A stream that is absent and one that holds no bytes have separate texts. The check for an absent
// stream has to come first, since asking for a size needs a stream.
inline constexpr TcxResourceString scxMaskSourceStreamNotAssigned{
    "The source stream is not assigned"};
inline constexpr TcxResourceString scxMaskSourceStreamEmpty{"The source stream is empty"};
inline constexpr TcxResourceString scxRegExprPlusNotApplicable{
    "The '+' quantifier cannot be applied here"};
inline constexpr TcxResourceString scxRegExprStarNotApplicable{
    "The '*' quantifier cannot be applied here"};
inline constexpr TcxResourceString scxRegExprEmptyAlternative{
    "The alternative should not be empty"};
inline constexpr TcxResourceString scxRegExprEmptyBlock{"The block should not be empty"};
// The placeholder takes the offending piece of the expression: with ) the message reads Illegal
// ')'. The quotes belong to the text, so the caller passes the bare piece, and a replacement must
// keep one %s to match the one argument.
inline constexpr TcxResourceString scxRegExprIllegal{"Illegal '%s'"};
inline constexpr TcxResourceString scxRegExprIllegalQuantifier{"Illegal quantifier '%s'"};
inline constexpr TcxResourceString scxRegExprParameterQuantifiersNotSupported{
    "The parameter quantifiers are not supported"};
inline constexpr TcxResourceString scxRegExprIllegalInteger{"Illegal integer value"};
inline constexpr TcxResourceString scxRegExprReferenceTooBig{"Too big reference number"};
inline constexpr TcxResourceString scxRegExprEmptyEnumeration{"Can't create empty enumeration"};
// The wording is strict: z-a breaks the rule, and so does a-a, whose two ends are equal.
inline constexpr TcxResourceString scxRegExprSubrangeOrder{
    "The starting character of the subrange must be less than the finishing one"};
inline constexpr TcxResourceString scxRegExprHexExpected{"Hexadecimal number expected"};
// Needs a piece of text to quote: with g it reads "Hexadecimal number expected but 'g' found". The
// shorter text above takes no argument and suits a place where nothing is left to quote.
inline constexpr TcxResourceString scxRegExprHexExpectedFound{
    "Hexadecimal number expected but '%s' found"};
inline constexpr TcxResourceString scxRegExprMissing{"Missing '%s'"};
inline constexpr TcxResourceString scxRegExprUnnecessary{"Unnecessary '%s'"};
// The doubled backslash is a single character in the text, which ends in '\'. Written once, it
// would escape the quote after it and vanish from the message.
inline constexpr TcxResourceString scxRegExprSpaceAfterBackslash{
    "The space character is not allowed after '\\'"};
inline constexpr TcxResourceString scxRegExprNotCompiled{"Regular expression is not compiled"};
inline constexpr TcxResourceString scxRegExprParameterQuantifierNotApplicable{
    "The parameter quantifier cannot be applied here"};
inline constexpr TcxResourceString scxRegExprErrors{"Regular expression errors:"};
inline constexpr TcxResourceString scxMaskNone{"None"};
inline constexpr TcxResourceString scxMaskIllegalFileFormat{"Illegal file format"};
// A file with nothing in it is told apart from one whose content is not understood, which has the
// format text above. The test for emptiness belongs first, as an empty file could fail a format
// check as well.
inline constexpr TcxResourceString scxMaskCollectionFileEmpty{"The mask collection file is empty"};
inline constexpr TcxResourceString scxMaskCollectionFiles{"Mask collection files"};
inline constexpr TcxResourceString scxMaskInvalidNumericValue{"Invalid numeric value"};

}  // namespace kord
