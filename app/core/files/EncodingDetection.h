// Deciding a file's encoding from its bytes and turning the bytes into the
// text the editing component holds (UTF-8, or the ANSI code page for ANSI
// documents), with its line endings and indentation.
#pragma once

#include "app/core/encoding/EncodingLookup.h"
#include "app/core/files/FileIOStatus.h"
#include "app/core/files/FileSizeLimits.h"
#include "schemes/filevars/FileVariables.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Korvelin::App {

class SystemTextDetector;

// What a read takes from the settings and the request.
struct LoadSettings {
    EncodingRowIndex forcedEncoding = NoEncodingRow;       // the row the read must use
    EncodingRowIndex encodingHint = NoEncodingRow;         // the row offered first when the text is not UTF-8
    EncodingRowIndex defaultEncoding = EncodingRows::Utf8; // "DefaultEncoding" as a row
    int defaultEolSetting = 0;                             // "DefaultEOLMode"
    bool loadNfoAsOem = true;                              // "LoadNFOasOEM"
    EncodingRowIndex nfoRow = EncodingRows::Oem;           // the row of ".nfo" files
    bool skipUnicodeDetection = false;                     // "SkipUnicodeDetection"
    bool detectIndentation = true;                         // "DetectIndentation"
    std::uint64_t conversionLimit = ConversionLimit;
    // A text longer than this once converted is refused (the status's
    // too-large flag): a conversion may lengthen a file that fits the load
    // limit past what a document holds.
    std::uint64_t textCeiling = DocumentTextCeiling;
    // A long text of a single-byte code page may stay in the file's bytes and
    // convert piece by piece as the document takes it (HandOverText).
    bool convertInPieces = false;
    Schemes::FileVariableSettings fileVariables; // encoding names are looked up in the table when not set
};

// The row a file's name (or a "#!/" first line) suggests, or -1.
EncodingRowIndex PreferredRowForFile(std::u16string_view path, std::string_view bytes, const LoadSettings &settings,
                                     const EncodingEnvironment &env);

// The decision of the detection over the bytes.
struct EncodingDecision {
    EncodingRowIndex row = NoEncodingRow;
    bool sevenBit = false;
    bool binary = false;
    bool keepAnsiBytes = false; // the ANSI code page does not fit the bytes: keep them as they are
    bool fileVariableFound = false;
};

// Decides the encoding row of a non-empty file; fills the file's variables.
EncodingDecision DetectEncoding(std::string_view bytes, std::u16string_view path, const LoadSettings &settings,
                                const EncodingEnvironment &env, const SystemTextDetector *detector,
                                Schemes::FileVariables &variables);

class SingleByteToUtf8;

// A loaded file: the component's text, its code page and the outcome.
struct LoadedFile {
    // False when the bytes could not be turned into text at all; the document
    // must then keep its old content.
    bool converted = true;
    std::string text;
    // A text converted on its way to the document: the file's bytes, with
    // text left empty (see LoadSettings::convertInPieces).
    std::string unconverted;
    // A decode of bytes left in place (DecodeFileInPlace) points here into
    // them, text and unconverted left empty, when the text is the file's
    // bytes as they are or is converted from them on its way.
    std::string_view fileBytes;
    std::shared_ptr<const SingleByteToUtf8> converter;
    std::size_t convertedLength = 0;
    unsigned documentCodePage = CodePages::Utf8;
    FileIOStatus status;
    Schemes::FileVariables variables;
};

// Detects, converts, counts line endings and detects indentation. A text
// longer than the settings' ceiling is kept as made, with the too-large flag
// set: the caller loads nothing.
LoadedFile DecodeFile(std::string_view bytes, std::u16string_view path, const LoadSettings &settings,
                      const EncodingEnvironment &env, const SystemTextDetector *detector);
// The same, taking over the bytes: a text that is the file's bytes as they
// are (UTF-8, 7-bit, kept ANSI bytes) is not copied.
LoadedFile DecodeFile(std::string &&bytes, std::u16string_view path, const LoadSettings &settings,
                      const EncodingEnvironment &env, const SystemTextDetector *detector);
// The same, leaving the bytes in place: a text that is the file's bytes as
// they are, or converted from them on its way, is read from them where they
// are until it is handed over, so the caller keeps them until then.
LoadedFile DecodeFileInPlace(std::string_view bytes, std::u16string_view path, const LoadSettings &settings,
                             const EncodingEnvironment &env, const SystemTextDetector *detector);

// The pieces of a text converted on its way are at most this long before conversion.
inline constexpr std::size_t LoadPieceLength = std::size_t{1} << 20;

// The length of the file's text in the component's form.
std::size_t TextLength(const LoadedFile &file);
// Whether the text is still read from the bytes given to DecodeFileInPlace.
bool ReadsFileBytes(const LoadedFile &file);
// Hands the file's text to take: whole, or, for a text converted on its way,
// converted piece by piece (cut after line feeds) through one reused buffer.
// False as soon as take is.
bool HandOverText(const LoadedFile &file, const std::function<bool(std::string_view piece)> &take);

} // namespace Korvelin::App
