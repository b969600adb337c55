// Reads arbitrary bytes as a file: detects the encoding, decodes the text the
// document gets and saves it back in the encoding found, through the system's
// code-page converters. When the save is exact (nothing became a
// placeholder), reading the saved bytes in that encoding gives the same text
// again, and saving that text gives the same bytes.
//
// Input: one byte of settings (detection switches, the file's name, a forced
// encoding), then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/EncodingLookup.h"
#include "app/core/files/EncodingDetection.h"
#include "app/core/files/SaveEncoding.h"
#include "tests/support/FuzzCheck.h"

using namespace Korvelin::App;

namespace {

// Bytes beyond this are not read: conversions are linear, and small files
// keep every run quick.
constexpr std::size_t MaxFile = 4096;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > MaxFile + 1)
        return 0;
    static const SystemCodePages services;
    const std::uint8_t control = data[0];
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    EncodingEnvironment env{.ansiCodePage = 1252, .oemCodePage = 437, .services = &services};
    env.loadAsciiAsUtf8 = control & 2;
    env.loadAnsiAsUtf8 = control & 4;
    static constexpr std::u16string_view paths[] = {u"C:\\a\\file.txt", u"C:\\a\\file.nfo", u"C:\\a\\file.bat",
                                                    u"C:\\a\\page.html"};
    const std::u16string_view path = paths[(control >> 3) & 3];
    static const EncodingRowIndex forcedRows[] = {
        NoEncodingRow,         EncodingRows::Ansi, EncodingRows::Utf16LeBom,   EncodingRows::Utf16Be,
        EncodingRows::Utf8Bom, EncodingRows::Utf7, FirstRowWithCodePage(1251), FirstRowWithCodePage(932),
    };
    LoadSettings settings;
    settings.skipUnicodeDetection = control & 1;
    settings.forcedEncoding = forcedRows[control >> 5];

    const LoadedFile loaded = DecodeFile(bytes, path, settings, env, nullptr);
    if (!loaded.converted)
        return 0;
    const EncodingRowIndex row = loaded.status.encodingRow;
    FUZZ_CHECK(row >= 0 && row < EncodingRowCount);
    // A UTF-16 file that is no UTF-16 is held as ANSI bytes: saving it in its
    // row is not this text's round trip.
    if (loaded.status.conversionError || loaded.documentCodePage != DocumentCodePage(row, env))
        return 0;

    const SaveBytes saved = PrepareSaveBytes(loaded.text, row, env, [] { return true; });
    if (saved.outcome != SaveBytes::Outcome::Ready || saved.lossy)
        return 0;
    const std::string savedBytes = saved.Joined();

    LoadSettings again = settings;
    again.forcedEncoding = row;
    const LoadedFile reloaded = DecodeFile(savedBytes, path, again, env, nullptr);
    FUZZ_CHECK(reloaded.converted);
    FUZZ_CHECK(reloaded.text == loaded.text);
    const SaveBytes savedAgain = PrepareSaveBytes(reloaded.text, reloaded.status.encodingRow, env, [] { return true; });
    FUZZ_CHECK(savedAgain.outcome == SaveBytes::Outcome::Ready && savedAgain.Joined() == savedBytes);
    return 0;
}
