#include "app/core/files/EncodingDetection.h"

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/Utf8Validation.h"
#include "app/core/encoding/UtfConversion.h"
#include "app/core/files/IndentationDetection.h"
#include "app/core/files/LineEndings.h"
#include "app/core/files/SystemTextDetector.h"
#include "base/paths/FilePaths.h"
#include "common/IniDocument.h"
#include "document/text/CaseInsensitive.h"
#include "document/text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Korvelin::App {

namespace {

constexpr std::size_t ScanBlock = 64;
constexpr std::size_t ControlScanLength = 1024;
constexpr std::size_t NulScanLength = 4096;
constexpr std::size_t GuessLength = 8192;
constexpr int GuessCount = 4;
constexpr int CertainConfidence = 100;
constexpr unsigned Utf16UnitLimit = 0x800; // units of text that UTF-16 without signature holds
constexpr std::array<unsigned, 4> FarEastCodePages = {54936, 950, 932, 949};

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

using Tessera::Internal::EqualsIgnoringCase;
using Tessera::Internal::IsWellFormedUtf16;

std::u16string_view ExtensionOf(std::u16string_view path) {
    const std::u16string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot);
}

// Start of the first 64-byte block that holds a byte >= 0x80 (the size when none).
std::size_t FirstHighBlock(std::string_view bytes) {
    for (std::size_t start = 0; start < bytes.size(); start += ScanBlock) {
        const std::size_t end = std::min(bytes.size(), start + ScanBlock);
        for (std::size_t i = start; i < end; i++) {
            if (static_cast<unsigned char>(bytes[i]) >= 0x80)
                return start;
        }
    }
    return bytes.size();
}

bool Converts(const EncodingEnvironment &env, unsigned codePage, std::string_view data) {
    return env.services && CodePageFits(*env.services, codePage, data);
}

// Control bytes in the file's head: enough of them of enough kinds make it binary.
struct ControlScan {
    bool binary = false;
    bool adjacent = false;
};

ControlScan ScanControlBytes(std::string_view bytes) {
    std::array<int, 32> seen{};
    int kinds = 0;
    int total = 0;
    bool adjacent = false;
    bool previousControl = false;
    const std::size_t n = std::min(bytes.size(), ControlScanLength);
    for (std::size_t i = 0; i < n; i++) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool control = b < 0x20 && (b < 0x09 || b > 0x0D);
        if (control) {
            if (seen[b]++ == 0)
                kinds++;
            total++;
            if (previousControl || seen[b] > 7)
                adjacent = true;
            if ((kinds >= 2 && total > 7) || (adjacent && kinds >= 2))
                return {.binary = true, .adjacent = adjacent};
        }
        previousControl = control;
    }
    return {.binary = false, .adjacent = adjacent};
}

bool HasNul(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

// The UTF-16 try of the last resort: row 4 or 5, or -1.
EncodingRowIndex TryUtf16(std::string_view bytes, const LoadSettings &settings, const SystemTextDetector *detector) {
    if (settings.skipUnicodeDetection) {
        const bool nul = HasNul(bytes.substr(0, NulScanLength)) ||
                         (bytes.size() > NulScanLength && HasNul(bytes.substr(bytes.size() - NulScanLength)));
        if (!nul)
            return NoEncodingRow;
    }
    const unsigned result = detector ? detector->TestUnicode(bytes) : NeutralUnicodeTest(bytes);
    if (result == UnicodeTest::Failed || (result & UnicodeTest::IllegalChars) != 0)
        return NoEncodingRow;
    if ((result & UnicodeTest::LittleEndianMask) != 0)
        return IsWellFormedUtf16(Utf16FromBytes(bytes, false)) ? EncodingRows::Utf16Le : NoEncodingRow;
    if ((result & UnicodeTest::BigEndianMask) != 0)
        return IsWellFormedUtf16(Utf16FromBytes(bytes, true)) ? EncodingRows::Utf16Be : NoEncodingRow;
    return NoEncodingRow;
}

bool AllUnitsBelow(std::string_view bytes, bool bigEndian, unsigned limit) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto high = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        if (high >= (limit >> 8))
            return false;
    }
    return true;
}

// A Latin-1 or Latin-5 row named by a file variable is taken as its Windows
// superset.
EncodingRowIndex WindowsSupersetRow(EncodingRowIndex row) {
    if (!IsEncodingRow(row))
        return row;
    if (GetEncodingRow(row).codePage == CodePages::Latin1)
        return FirstRowWithCodePage(CodePages::Windows1252);
    if (GetEncodingRow(row).codePage == CodePages::Latin5)
        return FirstRowWithCodePage(CodePages::Windows1254);
    return row;
}

EncodingRowIndex SevenBitRow(EncodingRowIndex fileVariableRow, EncodingRowIndex preferred, const LoadSettings &settings,
                             const EncodingEnvironment &env) {
    EncodingRowIndex row = settings.encodingHint;
    if (row < 0 || IsUtf16Row(row))
        row = preferred;
    if (row < 0) {
        if (fileVariableRow >= 0)
            row = WindowsSupersetRow(fileVariableRow);
        else if (env.loadAsciiAsUtf8)
            row = EncodingRows::Utf8;
        else
            row = IsUtf16Row(settings.defaultEncoding) ? GetAnsiEncodingRow(env) : settings.defaultEncoding;
    }
    if (row == EncodingRows::Utf8Bom)
        return EncodingRows::Utf8;
    if (row == EncodingRows::Ansi)
        return GetAnsiEncodingRow(env);
    return row;
}

// The candidate rows of a text that is neither 7-bit nor UTF-8.
EncodingRowIndex FirstConvertingCandidate(std::string_view data, EncodingRowIndex fileVariableRow,
                                          EncodingRowIndex preferred, const LoadSettings &settings,
                                          const EncodingEnvironment &env) {
    const EncodingRowIndex candidates[] = {settings.encodingHint, preferred, fileVariableRow, settings.defaultEncoding};
    for (std::size_t i = 0; i < std::size(candidates); i++) {
        const EncodingRowIndex row = candidates[i];
        if (row <= 0 || !RowHas(row, EncodingFlag::CodePage))
            continue;
        if (!Converts(env, RowCodePage(row, env), data))
            continue;
        if (row == fileVariableRow && i == 2) {
            const EncodingRowIndex superset = WindowsSupersetRow(row);
            if (superset != row && IsEncodingRow(superset) && Converts(env, RowCodePage(superset, env), data))
                return superset;
        }
        return row;
    }
    return NoEncodingRow;
}

// The file's variables; encoding names are looked up in the table unless the
// caller supplied its own look-up.
void ParseFileVariables(std::string_view text, const LoadSettings &settings, const EncodingEnvironment &env,
                        Schemes::FileVariables &variables) {
    Schemes::FileVariableSettings variableSettings = settings.fileVariables;
    if (!variableSettings.findEncodingByName)
        variableSettings.findEncodingByName = [&env](std::string_view name) { return FindEncodingByName(name, env); };
    variables = Schemes::FileVariables{};
    variables.Parse(text, variableSettings);
}

} // namespace

EncodingRowIndex PreferredRowForFile(std::u16string_view path, std::string_view bytes, const LoadSettings &settings,
                                     const EncodingEnvironment &) {
    const std::u16string_view extension = ExtensionOf(path);
    if (settings.loadNfoAsOem && (EqualsIgnoringCase(extension, u".nfo") || EqualsIgnoringCase(extension, u".diz")))
        return settings.nfoRow;
    if (EqualsIgnoringCase(extension, u".bat") || EqualsIgnoringCase(extension, u".cmd"))
        return EncodingRows::Ansi;
    // Shell scripts are UTF-8; the extension test is case-sensitive on purpose.
    if (extension == u".sh" || StartsWith(bytes, "#!/"))
        return EncodingRows::Utf8;
    if (EqualsIgnoringCase(extension, u".vhd") || EqualsIgnoringCase(extension, u".vhdl"))
        return FirstRowWithCodePage(CodePages::Windows1252);
    return NoEncodingRow;
}

EncodingDecision DetectEncoding(std::string_view bytes, std::u16string_view path, const LoadSettings &settings,
                                const EncodingEnvironment &env, const SystemTextDetector *detector,
                                Schemes::FileVariables &variables) {
    const std::size_t n = bytes.size();
    const bool withinLimit = n <= settings.conversionLimit;
    const bool even = n % 2 == 0;
    const EncodingRowIndex forced = settings.forcedEncoding;
    const bool isForced = forced >= 0;
    const unsigned firstUnit = n >= 2 ? static_cast<unsigned char>(bytes[0]) |
                                            (static_cast<unsigned>(static_cast<unsigned char>(bytes[1])) << 8)
                                      : 0;
    EncodingDecision decision;

    // A forced UTF-16 row takes its signature form when the file has one.
    if (withinLimit && IsUtf16Row(forced)) {
        if (RowHas(forced, EncodingFlag::BigEndian))
            decision.row = firstUnit == 0xFFFE ? EncodingRows::Utf16BeBom : EncodingRows::Utf16Be;
        else
            decision.row = firstUnit == 0xFEFF ? EncodingRows::Utf16LeBom : EncodingRows::Utf16Le;
        return decision;
    }
    if (!isForced && withinLimit && even && n >= 2) {
        if (firstUnit == 0xFEFF) {
            decision.row = EncodingRows::Utf16LeBom;
            return decision;
        }
        if (firstUnit == 0xFFFE) {
            decision.row = EncodingRows::Utf16BeBom;
            return decision;
        }
    }

    ParseFileVariables(bytes, settings, env, variables);
    decision.fileVariableFound = variables.found != 0;
    const EncodingRowIndex fileVariableRow =
        (variables.found & Schemes::FileVariableFound::Encoding) != 0 ? variables.encodingRow : NoEncodingRow;

    const bool utf8Signature = StartsWith(bytes, Signatures::Utf8);
    if (forced == EncodingRows::Utf8 || forced == EncodingRows::Utf8Bom) {
        decision.row = utf8Signature ? EncodingRows::Utf8Bom : EncodingRows::Utf8;
        return decision;
    }
    if (!isForced && utf8Signature) {
        decision.row = EncodingRows::Utf8Bom;
        return decision;
    }
    if (!withinLimit) {
        if (forced == EncodingRows::Ansi)
            decision.row = EncodingRows::Ansi;
        else if (utf8Signature)
            decision.row = EncodingRows::Utf8Bom;
        else
            decision.row = IsValidUtf8(bytes) ? EncodingRows::Utf8 : EncodingRows::Ansi;
        decision.keepAnsiBytes = decision.row == EncodingRows::Ansi;
        return decision;
    }
    if (!isForced && even && variables.found == 0 && (firstUnit <= 0x7FF || (firstUnit & 0xF8) == 0)) {
        if (AllUnitsBelow(bytes, false, Utf16UnitLimit)) {
            decision.row = EncodingRows::Utf16Le;
            return decision;
        }
        if (AllUnitsBelow(bytes, true, Utf16UnitLimit)) {
            decision.row = EncodingRows::Utf16Be;
            return decision;
        }
    }

    const EncodingRowIndex preferred = PreferredRowForFile(path, bytes, settings, env);
    const std::size_t highStart = FirstHighBlock(bytes);
    if (highStart == n) {
        decision.sevenBit = true;
        if (isForced)
            decision.row = forced == EncodingRows::Ansi ? GetAnsiEncodingRow(env) : forced;
        else
            decision.row = SevenBitRow(fileVariableRow, preferred, settings, env);
        return decision;
    }
    if (isForced && RowHas(forced, EncodingFlag::ForcedWithoutDetection)) {
        decision.row = forced;
        return decision;
    }
    const std::string_view data = bytes.substr(highStart);
    if (IsValidUtf8(data)) {
        // Reached with the signature only when another row was forced; the
        // signature is the row's, not a character of the text.
        decision.row = utf8Signature ? EncodingRows::Utf8Bom : EncodingRows::Utf8;
        return decision;
    }
    decision.row = FirstConvertingCandidate(data, fileVariableRow, preferred, settings, env);
    if (decision.row >= 0)
        return decision;

    // Last resort: the system's ANSI code page, UTF-16 statistics, the Far
    // East code pages, the system's detector.
    const unsigned ansi = env.ansiCodePage;
    const bool ansiFits = ansi != CodePages::Utf8 && Converts(env, ansi, data);
    const ControlScan controls = ScanControlBytes(bytes);
    decision.row = EncodingRows::Ansi;
    if (controls.binary) {
        if (!even || decision.fileVariableFound) {
            decision.binary = true;
            return decision;
        }
        const EncodingRowIndex unicode = TryUtf16(bytes, settings, detector);
        if (unicode >= 0) {
            decision.row = unicode;
            return decision;
        }
        decision.binary = true;
        return decision;
    }
    if ((controls.adjacent || !ansiFits) && even && !decision.fileVariableFound) {
        const EncodingRowIndex unicode = TryUtf16(bytes, settings, detector);
        if (unicode >= 0) {
            decision.row = unicode;
            return decision;
        }
    }
    if (!ansiFits) {
        for (const unsigned codePage : FarEastCodePages) {
            const EncodingRowIndex row = FirstRowWithCodePage(codePage);
            if (row >= 0 && env.services && env.services->IsValidCodePage(codePage) && Converts(env, codePage, data)) {
                decision.row = row;
                return decision;
            }
        }
        decision.keepAnsiBytes = true;
    }
    if (detector) {
        const std::string_view sample = data.substr(0, GuessLength);
        for (const CodePageGuess &guess : detector->GuessCodePages(sample, GuessCount)) {
            if (guess.confidence < CertainConfidence)
                break;
            if (guess.codePage == ansi || guess.codePage == CodePages::Utf8)
                continue;
            const EncodingRowIndex row = FirstRowWithCodePage(guess.codePage);
            if (row >= 0 && Converts(env, guess.codePage, data)) {
                decision.row = row;
                decision.keepAnsiBytes = false;
                return decision;
            }
        }
    }
    decision.row = EncodingRows::Ansi;
    return decision;
}

namespace {

EncodingRowIndex EmptyFileRow(std::u16string_view path, const LoadSettings &settings, const EncodingEnvironment &env) {
    EncodingRowIndex row = settings.forcedEncoding;
    if (row < 0)
        row = settings.encodingHint;
    if (row < 0)
        row = PreferredRowForFile(path, {}, settings, env);
    if (row < 0)
        row = env.loadAsciiAsUtf8 ? EncodingRows::Utf8 : settings.defaultEncoding;
    return row == EncodingRows::Ansi ? GetAnsiEncodingRow(env) : row;
}

// UTF-16 bytes (signature skipped) as UTF-8; an odd last byte is taken as a
// unit with a zero high byte. Falls back to the ANSI code page.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, const EncodingEnvironment &env, LoadedFile &loaded) {
    std::string padded(bytes);
    if (padded.size() % 2 != 0)
        padded.push_back('\0');
    const std::u16string units = Utf16FromBytes(padded, bigEndian);
    if (std::optional<std::string> text = Utf16ToUtf8(units)) {
        loaded.text = std::move(*text);
        return true;
    }
    loaded.status.conversionError = true;
    if (!env.services)
        return false;
    std::optional<EncodedBytes> ansi = env.services->FromUtf16(env.ansiCodePage, units);
    if (!ansi)
        return false;
    loaded.text = std::move(ansi->bytes);
    return true;
}

// The file's bytes as the decode found them: taken over (owned is the
// caller's string, moved from when they are kept) or left with the caller
// (owned is null), who keeps them until the text is handed over.
struct FileBytes {
    std::string_view bytes;
    std::string *owned = nullptr;
};

// The text is the file's bytes as they are, after a signature of skip bytes.
void KeepBytesAsText(const FileBytes &file, std::size_t skip, LoadedFile &loaded) {
    if (file.owned == nullptr) {
        loaded.fileBytes = file.bytes.substr(skip);
        return;
    }
    loaded.text = std::move(*file.owned);
    loaded.text.erase(0, skip);
}

// Keeps a long text of a single-byte code page in the file's bytes, to be
// converted as the document takes it; false when it must be converted here.
bool KeepForConversionInPieces(const FileBytes &file, unsigned codePage, bool strict, const LoadSettings &settings,
                               const EncodingEnvironment &env, LoadedFile &loaded) {
    const std::string_view bytes = file.bytes;
    if (!settings.convertInPieces || bytes.size() <= LoadPieceLength || !env.services)
        return false;
    std::shared_ptr<const SingleByteToUtf8> converter = SingleByteToUtf8::For(*env.services, codePage);
    if (!converter || (strict && !converter->Fits(bytes)))
        return false;
    loaded.convertedLength = converter->Utf8Length(bytes);
    loaded.converter = std::move(converter);
    if (file.owned != nullptr)
        loaded.unconverted = std::move(*file.owned);
    else
        loaded.fileBytes = bytes;
    return true;
}

// The bytes a text converted on its way is converted from.
std::string_view UnconvertedBytes(const LoadedFile &file) {
    return file.unconverted.empty() ? file.fileBytes : std::string_view(file.unconverted);
}

// The text of a file that is not converted on its way: made here, or the file's bytes.
std::string_view WholeText(const LoadedFile &file) {
    return file.text.empty() ? file.fileBytes : std::string_view(file.text);
}

LoadedFile Decode(const FileBytes &file, std::u16string_view path, const LoadSettings &settings,
                  const EncodingEnvironment &env, const SystemTextDetector *detector) {
    // The text that is the file's bytes as they are takes them over or points
    // into them; bytes is not read after that.
    const std::string_view bytes = file.bytes;
    LoadedFile loaded;
    loaded.status.eolMode = EolModeFromSetting(settings.defaultEolSetting);
    if (bytes.empty()) {
        ParseFileVariables({}, settings, env, loaded.variables);
        loaded.status.encodingRow = EmptyFileRow(path, settings, env);
        loaded.documentCodePage = DocumentCodePage(loaded.status.encodingRow, env);
        return loaded;
    }

    const EncodingDecision decision = DetectEncoding(bytes, path, settings, env, detector, loaded.variables);
    const EncodingRowIndex row = decision.row;
    loaded.status.encodingRow = row;
    loaded.status.binary = decision.binary;
    loaded.documentCodePage = DocumentCodePage(row, env);

    if (RowHas(row, EncodingFlag::Utf8)) {
        const bool signature = row == EncodingRows::Utf8Bom && StartsWith(bytes, Signatures::Utf8);
        KeepBytesAsText(file, signature ? Signatures::Utf8.size() : 0, loaded);
    } else if (RowHas(row, EncodingFlag::Utf16)) {
        const bool signature = RowHas(row, EncodingFlag::Utf16Mark);
        if (!DecodeUtf16(bytes.substr(signature ? 2 : 0), RowHas(row, EncodingFlag::BigEndian), env, loaded)) {
            loaded.converted = false;
            return loaded;
        }
        if (loaded.status.conversionError)
            loaded.documentCodePage = AnsiDocumentCodePage(env.ansiCodePage);
        ParseFileVariables(loaded.text, settings, env, loaded.variables);
    } else if (row != EncodingRows::Ansi && RowHas(row, EncodingFlag::ConvertedOnLoad)) {
        if (decision.sevenBit && !RowHas(row, EncodingFlag::Stateful7Bit)) {
            KeepBytesAsText(file, 0, loaded);
        } else if (!KeepForConversionInPieces(file, RowCodePage(row, env), false, settings, env, loaded)) {
            // A failed conversion must not hand an empty text to the document
            // in place of the file's content.
            std::optional<std::string> text =
                env.services ? ConvertCodePageToUtf8(*env.services, RowCodePage(row, env), bytes, false) : std::nullopt;
            if (!text) {
                loaded.converted = false;
                return loaded;
            }
            loaded.text = std::move(*text);
        }
    } else {
        // ANSI (or no row): the bytes as they are, or UTF-8 when asked for.
        const bool keep = bytes.size() > settings.conversionLimit || decision.binary || decision.keepAnsiBytes;
        const bool toUtf8 = (env.loadAnsiAsUtf8 && settings.forcedEncoding != EncodingRows::Ansi &&
                             settings.encodingHint != EncodingRows::Ansi) ||
                            env.ansiCodePage == CodePages::Utf8;
        std::optional<std::string> text;
        const bool inPieces =
            !keep && toUtf8 && KeepForConversionInPieces(file, env.ansiCodePage, true, settings, env, loaded);
        if (!keep && toUtf8 && env.services && !inPieces)
            text = ConvertCodePageToUtf8(*env.services, env.ansiCodePage, bytes, true);
        if (text || inPieces) {
            if (text)
                loaded.text = std::move(*text);
            loaded.status.encodingRow = FirstRowWithCodePage(env.ansiCodePage);
            loaded.documentCodePage = CodePages::Utf8;
        } else {
            KeepBytesAsText(file, 0, loaded);
        }
    }

    if (loaded.converter) {
        // Its 7-bit bytes are ASCII: line ends are the same bytes before and
        // after the conversion; the indentation is voted on the converted head.
        const std::string_view unconverted = UnconvertedBytes(loaded);
        RecordLineEndings(loaded.status, CountLineEndings(unconverted));
        if (settings.detectIndentation) {
            std::string head;
            loaded.converter->Convert(unconverted.substr(0, IndentationScanLimit), head);
            DetectIndentation(head, loaded.variables);
        }
        return loaded;
    }
    RecordLineEndings(loaded.status, CountLineEndings(WholeText(loaded)));
    if (settings.detectIndentation)
        DetectIndentation(WholeText(loaded), loaded.variables);
    return loaded;
}

// A text longer than a document may hold is not loaded, whatever its file's size.
LoadedFile RefusedWhenTooLong(LoadedFile loaded, const LoadSettings &settings) {
    if (loaded.converted && TextLength(loaded) > settings.textCeiling)
        loaded.status.tooLarge = true;
    return loaded;
}

} // namespace

std::size_t TextLength(const LoadedFile &file) {
    return file.converter ? file.convertedLength : WholeText(file).size();
}

bool ReadsFileBytes(const LoadedFile &file) {
    return !file.fileBytes.empty();
}

bool HandOverText(const LoadedFile &file, const std::function<bool(std::string_view piece)> &take) {
    if (!file.converter) {
        const std::string_view text = WholeText(file);
        return text.empty() || take(text);
    }
    const std::string_view bytes = UnconvertedBytes(file);
    std::string piece;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.size();
        if (end - start > LoadPieceLength) {
            // After a line feed, so that no CR LF pair is parted. Only the
            // piece's own bytes are searched: on a line longer than a piece a
            // search back from its end would cross every piece before it.
            const std::size_t lineFeed = bytes.substr(start, LoadPieceLength).rfind('\n');
            end = start + (lineFeed != std::string_view::npos ? lineFeed + 1 : LoadPieceLength);
        }
        piece.clear();
        file.converter->Convert(bytes.substr(start, end - start), piece);
        if (!take(piece))
            return false;
        start = end;
    }
    return true;
}

LoadedFile DecodeFile(std::string_view bytes, std::u16string_view path, const LoadSettings &settings,
                      const EncodingEnvironment &env, const SystemTextDetector *detector) {
    return DecodeFile(std::string(bytes), path, settings, env, detector);
}

LoadedFile DecodeFile(std::string &&fileBytes, std::u16string_view path, const LoadSettings &settings,
                      const EncodingEnvironment &env, const SystemTextDetector *detector) {
    LoadedFile loaded = RefusedWhenTooLong(
        Decode(FileBytes{.bytes = fileBytes, .owned = &fileBytes}, path, settings, env, detector), settings);
    // A converted text no longer needs the file's bytes: they are let go
    // before the text is handed to the document.
    std::string().swap(fileBytes);
    return loaded;
}

LoadedFile DecodeFileInPlace(std::string_view bytes, std::u16string_view path, const LoadSettings &settings,
                             const EncodingEnvironment &env, const SystemTextDetector *detector) {
    return RefusedWhenTooLong(Decode(FileBytes{.bytes = bytes}, path, settings, env, detector), settings);
}

} // namespace Korvelin::App
