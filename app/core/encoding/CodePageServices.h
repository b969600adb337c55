// Conversion between code-page bytes and UTF-16 as the host system offers it.
// The neutral core reaches the system only through this interface; the
// Windows program may supply its own, the default goes through the platform
// services.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// Bytes of a code page and whether some character had to be replaced by a
// placeholder because the code page cannot represent it.
struct EncodedBytes {
    std::string bytes;
    bool lossy = false;
};

// The system's code-page converters.
class CodePageServices {
public:
    virtual ~CodePageServices() = default;
    // Whether the system can convert this code page at all.
    virtual bool IsValidCodePage(unsigned codePage) const = 0;
    // The UTF-16 form of the bytes. Strict: bytes that are not valid in the
    // code page make the conversion fail; otherwise they become placeholders.
    // nullopt on failure (an empty input gives an empty string).
    virtual std::optional<std::u16string> ToUtf16(unsigned codePage, std::string_view bytes, bool strict) const = 0;
    // The code page's bytes for the units, with placeholders where it has no
    // exact form (reported by `lossy`). nullopt when nothing could be converted.
    virtual std::optional<EncodedBytes> FromUtf16(unsigned codePage, std::u16string_view units) const = 0;
};

// The converters of platform/OsServices.h.
class SystemCodePages final : public CodePageServices {
public:
    bool IsValidCodePage(unsigned codePage) const override;
    std::optional<std::u16string> ToUtf16(unsigned codePage, std::string_view bytes, bool strict) const override;
    std::optional<EncodedBytes> FromUtf16(unsigned codePage, std::u16string_view units) const override;
};

// Bytes of one code page as UTF-8; nullopt when the (strict) conversion
// fails. Code page 65001 is validated rather than converted; a long text of a
// single-byte code page goes through a table of its 256 bytes, one of another
// code page without shift states in chunks cut after line feeds.
std::optional<std::string> ConvertCodePageToUtf8(const CodePageServices &services, unsigned codePage,
                                                 std::string_view bytes, bool strict);

// Whether the strict conversion of the bytes would succeed, without keeping its result.
bool CodePageFits(const CodePageServices &services, unsigned codePage, std::string_view bytes);

// UTF-8 text as bytes of a code page; nullopt when the text is not UTF-8 or the
// conversion fails.
std::optional<EncodedBytes> ConvertUtf8ToCodePage(const CodePageServices &services, unsigned codePage,
                                                  std::string_view text);

// The UTF-8 form of a text of a single-byte code page whose 7-bit bytes read
// as ASCII, made through the table of its 256 bytes piece by piece, so that a
// long file converts on its way into the document instead of beside it.
class SingleByteToUtf8 {
public:
    // Null when the code page is not such a code page.
    static std::unique_ptr<SingleByteToUtf8> For(const CodePageServices &services, unsigned codePage);
    ~SingleByteToUtf8();
    SingleByteToUtf8(const SingleByteToUtf8 &) = delete;
    SingleByteToUtf8 &operator=(const SingleByteToUtf8 &) = delete;

    // Whether every byte is valid in the code page (what a strict conversion asks).
    bool Fits(std::string_view bytes) const;
    std::size_t Utf8Length(std::string_view bytes) const;
    // Appends the UTF-8 form of the bytes.
    void Convert(std::string_view bytes, std::string &output) const;

    struct Table;

private:
    explicit SingleByteToUtf8(std::unique_ptr<Table> table);
    std::unique_ptr<Table> table;
};

// The same conversion for a text handed over in pieces (each cut at a
// character boundary): what a long text needs, a single-byte code page's table
// of bytes, is built once for all the pieces.
class Utf8ToCodePageEncoder {
public:
    Utf8ToCodePageEncoder(const CodePageServices &services, unsigned codePage);
    ~Utf8ToCodePageEncoder();
    Utf8ToCodePageEncoder(const Utf8ToCodePageEncoder &) = delete;
    Utf8ToCodePageEncoder &operator=(const Utf8ToCodePageEncoder &) = delete;

    // Appends the piece's bytes to output, or only checks the piece when
    // output is null; sets lossy when a character became a placeholder. False
    // when the piece is not UTF-8 or the system cannot convert it.
    bool Encode(std::string_view piece, std::string *output, bool &lossy);

    struct ByteTable;

private:
    const CodePageServices &services;
    unsigned codePage;
    bool tableTried = false;
    std::unique_ptr<ByteTable> table; // a single-byte code page's byte of each unit, once a long piece came
};

} // namespace Korvelin::App
