/*
 * Turns styled document bytes into an RTF document. RtfTables first reduces the styles in use to
 * distinct appearances, then writes the font and colour tables while preparing each appearance's
 * control string. The writer next walks the range byte by byte, emitting only the controls that
 * differ from the previous appearance and escaping the text for the declared code page. Line ends
 * become line breaks inside one shaded paragraph, or start a new paragraph when the fill colour of
 * the following line calls for it. The header must be written before the body, since it fills in
 * the strings and colour numbers the body uses.
 */
#include "commands/format/RtfWriter.h"

#include "base/text/Utf16Surrogates.h"
#include "base/text/Utf8CodePage.h"
#include "commands/ViewQueries.h"
#include "commands/text/DocumentText.h"
#include "document/text/CaseInsensitive.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <array>
#include <cstdio>
#include <vector>

namespace Korvelin::Commands {

using namespace Tessera;
using Internal::Utf8CodePage;

namespace {

constexpr std::size_t FontNameBytes = 32; // the name and its NUL
constexpr unsigned BoldWeight = 600;
constexpr int StyleCount = 256;
// Colour number 2 is the background of style 0: the paragraph's own shade.
constexpr unsigned PlainParagraphColour = 2;

// One distinct appearance of the styles in the range.
struct RtfAppearance {
    int sizeHundredths = 0;
    std::uint32_t fore = 0;
    std::uint32_t back = 0;
    int weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike = 0;
    std::uint8_t eolFilled = 0;
    int charset = 0;
    std::array<char, FontNameBytes> font{};
    // Derived when the tables are written.
    unsigned backColour = 0;
    std::string controls;

    // Leaves out backColour and controls, which are still unset while appearances are being
    // merged.
    bool SameLook(const RtfAppearance &other) const noexcept {
        return sizeHundredths == other.sizeHundredths && fore == other.fore && back == other.back &&
               weight == other.weight && italic == other.italic && underline == other.underline &&
               strike == other.strike && eolFilled == other.eolFilled && charset == other.charset && font == other.font;
    }
};

// A style's font name, cut to the record's 31 bytes at a character boundary.
std::array<char, FontNameBytes> FontOf(ComponentCaller &view, int style) {
    std::array<char, FontNameBytes> font{};
    // The first call asks for the length only; the second fills a buffer with room for the NUL.
    const auto length = Ecm::StyleGetFont(view, style);
    if (length <= 0)
        return font;
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    Ecm::StyleGetFont(view, style, name.data());
    name.resize(static_cast<std::size_t>(length));
    std::size_t cut = std::min(name.size(), FontNameBytes - 1);
    // name[cut] is the first byte dropped. If it is a UTF-8 continuation byte, the character
    // straddles the cut and goes entirely: with 30 ASCII bytes and a two-byte character, cut moves
    // from 31 to 30. The zeroed array keeps the name NUL-terminated.
    if (cut < name.size())
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            cut--;
    name.copy(font.data(), cut);
    return font;
}

RtfAppearance AppearanceOf(ComponentCaller &view, int style) {
    RtfAppearance a;
    a.sizeHundredths = Ecm::StyleGetSizeHundredths(view, style);
    a.fore = Ecm::StyleGetFore(view, style);
    a.back = Ecm::StyleGetBack(view, style);
    a.weight = Ecm::StyleGetWeight(view, style);
    a.italic = Ecm::StyleGetItalic(view, style);
    a.underline = Ecm::StyleGetUnderline(view, style);
    a.strike = Ecm::StyleGetStrike(view, style);
    a.eolFilled = Ecm::StyleGetEolFilled(view, style);
    a.charset = Ecm::StyleGetCharset(view, style);
    a.font = FontOf(view, style);
    return a;
}

// Formats through a 96-byte buffer. snprintf returns the length the full text would have had, so
// the count is capped at the 95 characters really stored; anything longer is cut.
template <typename... Arguments>
void Append(std::string &output, const char *format, Arguments... arguments) {
    char text[96];
    const int length = std::snprintf(text, sizeof text, format, arguments...);
    if (length > 0)
        output.append(text, static_cast<std::size_t>(std::min<int>(length, sizeof text - 1)));
}

void AppendUnicode(std::string &output, int unit) {
    Append(output, "\\u%d?", static_cast<int>(static_cast<std::int16_t>(unit)));
}

// The document's styles as appearances, the font and colour tables and each
// appearance's control string.
class RtfTables {
public:
    RtfTables(ComponentCaller &view, const StyledRange &range) {
        std::array<bool, StyleCount> used{};
        // Style 0 counts as used even when absent from the range, so its appearance comes first
        // and its colours take numbers 1 and 2, which PlainParagraphColour relies on.
        used[0] = true;
        int highest = 0;
        for (std::intptr_t k = 0; k < range.Length(); k++) {
            used[static_cast<std::size_t>(range.Style(k))] = true;
            highest = std::max(highest, range.Style(k));
        }
        for (int style = 0; style <= highest; style++) {
            if (!used[static_cast<std::size_t>(style)])
                continue;
            RtfAppearance a = AppearanceOf(view, style);
            // Styles that look alike share one entry, so the writer can detect a change of look by
            // comparing addresses. At most 256 styles exist, so an index fits the map's byte.
            std::size_t index = 0;
            while (index < appearances.size() && !appearances[index].SameLook(a))
                index++;
            if (index == appearances.size())
                appearances.push_back(std::move(a));
            map[static_cast<std::size_t>(style)] = static_cast<std::uint8_t>(index);
        }
    }

    // Must run once, before the body is written: it appends to each appearance's controls and sets
    // its backColour. The font table is output during the loop, whereas colours are only collected
    // and follow once all are known.
    void WriteHeader(std::string &output, unsigned codePage) {
        Append(output, "{\\rtf1\\ansi\\ansicpg%u\\deff0\\deftab420{\\fonttbl", codePage);
        std::vector<std::string> fonts;
        for (RtfAppearance &a : appearances) {
            const std::string_view name(a.font.data());
            std::size_t fontNumber = 0;
            // Font names differing only in case share one number, which is the position in this
            // list and thus matches the order of the table entries.
            while (fontNumber < fonts.size() && !Internal::EqualsIgnoringCase(fonts[fontNumber], name))
                fontNumber++;
            if (fontNumber == fonts.size()) {
                fonts.emplace_back(name);
                // Names arrive as UTF-8 but the header declares codePage. If the conversion yields
                // nothing, the original bytes are used.
                std::string converted =
                    Utf16ToDocumentText(static_cast<int>(codePage), DocumentTextToUtf16(Utf8CodePage, name));
                if (converted.empty())
                    converted = name;
                if (a.charset == 0 || a.charset == 1)
                    Append(output, "{\\f%d\\fnil %s;}", static_cast<int>(fontNumber), converted.c_str());
                else
                    Append(output, "{\\f%d\\fnil\\fcharset%d %s;}", static_cast<int>(fontNumber), a.charset,
                           converted.c_str());
            }
            // The background search skips the first colour, which is style 0's foreground. Even if
            // style 0 had equal foreground and background, its background would get its own entry
            // and so number 2.
            const unsigned foreColour = ColourNumber(a.fore, 0);
            a.backColour = ColourNumber(a.back, 1);
            // RTF sizes are in half-points: 1050 hundredths of a point become \fs21. Each string
            // lists the same attributes in the same order, with the off forms spelled out, because
            // the writer compares two strings word by word.
            Append(a.controls, "\\f%d\\fs%d\\cf%u", static_cast<int>(fontNumber), a.sizeHundredths / 50, foreColour);
            a.controls += a.weight >= static_cast<int>(BoldWeight) ? "\\b" : "\\b0";
            a.controls += a.italic ? "\\i" : "\\i0";
            a.controls += a.underline ? "\\ul" : "\\ulnone";
            a.controls += a.strike ? "\\strike" : "\\strike0";
        }
        // The semicolon right after \colortbl is the empty entry 0, the automatic colour; that is
        // why the collected colours are numbered from 1. Red is in the lowest byte of a colour.
        output += "}{\\colortbl;";
        for (const std::uint32_t colour : colours)
            Append(output, "\\red%d\\green%d\\blue%d;", static_cast<int>(colour & 0xFF),
                   static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF));
        output += "}\n";
    }

    const RtfAppearance &Of(int style) const noexcept { return appearances[map[static_cast<std::size_t>(style)]]; }

private:
    // The colour's RTF number, appended when no entry from `from` on holds it.
    unsigned ColourNumber(std::uint32_t colour, std::size_t from) {
        for (std::size_t i = from; i < colours.size(); i++)
            if (colours[i] == colour)
                return static_cast<unsigned>(i + 1);
        colours.push_back(colour);
        return static_cast<unsigned>(colours.size());
    }

    std::vector<RtfAppearance> appearances;
    std::array<std::uint8_t, StyleCount> map{};
    std::vector<std::uint32_t> colours;
};

} // namespace

std::string_view NextRtfControlWord(std::string_view &cursor) noexcept {
    if (cursor.empty())
        return {};
    // Searching from index 1 skips the word's own backslash: "\f0\fs20" yields "\f0" and leaves
    // "\fs20".
    const std::size_t next = cursor.find('\\', 1);
    const std::string_view word = cursor.substr(0, next);
    cursor.remove_prefix(word.size());
    return word;
}

void WriteStyledTextAsRtf(ComponentCaller &view, const RtfSettings &settings, std::string &output,
                          const StyledRange &range, std::intptr_t start, std::intptr_t end) {
    const std::intptr_t n = range.Length();
    RtfTables tables(view, range);
    const auto documentCodePage = static_cast<unsigned>(Ecm::GetCodePage(view));
    const bool utf8 = documentCodePage == Utf8CodePage;
    const unsigned codePage = documentCodePage == 0 || utf8 ? settings.systemCodePage : documentCodePage;
    tables.WriteHeader(output, codePage);

    // The appearance of the line end that closes the line holding position,
    // or null when that line end lies outside the range.
    const auto lineEndAppearance = [&](std::intptr_t nextLineStart) -> const RtfAppearance * {
        // The byte before the next line's start is the last byte of this line's end; its style
        // tells whether the fill runs to the margin.
        const std::intptr_t k = nextLineStart - 1 - start;
        return k >= 0 && k < n ? &tables.Of(range.Style(k)) : nullptr;
    };

    unsigned paragraphColour = PlainParagraphColour;
    bool paragraphFilled = false;
    // The first paragraph's shade must be known before any text is written, so the end of the
    // first line is examined ahead of the loop.
    const std::intptr_t firstNext = LineStart(view, LineOfPosition(view, start) + 1);
    if (firstNext < end) {
        if (const RtfAppearance *a = lineEndAppearance(firstNext); a && a->eolFilled) {
            paragraphFilled = true;
            paragraphColour = a->backColour;
        }
    }
    Append(output, "\\pard\\box\\cbpat%u", paragraphColour);

    const RtfAppearance *previous = nullptr;
    unsigned highlight = 0;
    int column = 0;
    // Takes the index of the line end's last byte and decides how the next line begins. The start
    // of the line after next, less one, is where the next line's own end lies: in "a\nb\nc" the
    // break at 1 gives q = 4 and looks at byte 3. If that end cannot be examined, the current
    // paragraph simply continues.
    const auto lineBreak = [&](std::intptr_t k) {
        column = 0;
        const std::intptr_t q = LineStart(view, LineOfPosition(view, start + k) + 2);
        const RtfAppearance *a = end <= q ? nullptr : lineEndAppearance(q);
        bool newParagraph = false;
        if (a && a->eolFilled) {
            // Neighbouring filled lines of one colour stay in the same paragraph.
            newParagraph = a->backColour != paragraphColour;
            paragraphColour = a->backColour;
            paragraphFilled = true;
        } else if (a && paragraphFilled) {
            // The first unfilled line after filled ones returns to the plain shade.
            newParagraph = true;
            paragraphColour = PlainParagraphColour;
            paragraphFilled = false;
        }
        if (!newParagraph) {
            output += "\\line\n";
            return;
        }
        Append(output, "\\par\n\\pard\\box\\cbpat%u", paragraphColour);
        // With no previous appearance, the next character writes its complete control string and
        // compares its background with the new paragraph's shade.
        previous = nullptr;
        highlight = 0;
    };

    for (std::intptr_t k = 0; k < n; k++) {
        const RtfAppearance &a = tables.Of(range.Style(k));
        if (&a != previous) {
            std::string_view oldWords = previous ? std::string_view(previous->controls) : std::string_view();
            std::string_view newWords = a.controls;
            bool wrote = false;
            // Words are compared by position, so going from "\cf1\b0" to "\cf3\b0" writes only
            // \cf3. After a null previous the old words are empty and every new word is written.
            while (!newWords.empty()) {
                const std::string_view oldWord = NextRtfControlWord(oldWords);
                const std::string_view newWord = NextRtfControlWord(newWords);
                if (oldWord != newWord) {
                    output += newWord;
                    wrote = true;
                }
            }
            // The space ends the last control word; without it, text that follows could be read as
            // part of that word. Readers swallow it.
            if (wrote)
                output += ' ';
            // A background equal to the paragraph's shade needs no highlight, which is number 0.
            const unsigned h = a.backColour == paragraphColour ? 0 : a.backColour;
            if (h != highlight) {
                Append(output, "\\highlight%u ", h);
                highlight = h;
            }
            previous = &a;
        }
        const unsigned char c = range.Character(k);
        if (c == '\t') {
            if (settings.tabsAsSpaces && settings.tabWidth > 0) {
                // Fills up to the next tab stop: at column 6 with width 4 this gives 2 spaces, at
                // column 8 it gives 4.
                const int spaces = settings.tabWidth - column % settings.tabWidth;
                output.append(static_cast<std::size_t>(spaces), ' ');
                column += spaces;
            } else {
                output += "\\tab ";
                column++;
            }
        } else if (c == '\r' || c == '\n') {
            // CR LF is one line end, so k moves on to the LF, the last byte, which lineBreak
            // expects.
            if (c == '\r' && range.CharacterAfter(k) == '\n')
                k++;
            lineBreak(k);
        } else if (c < 0x80 || !utf8) {
            // Braces and the backslash are RTF syntax and need a backslash in front to appear as
            // text.
            if (c == '{' || c == '}' || c == '\\')
                output += '\\';
            output += static_cast<char>(c);
            column++;
        } else {
            int width = 1;
            const auto character = Ecm::GetCharacterAt(view, start + k, &width);
            if (character > 0xFFFF) {
                const auto codePoint = static_cast<char32_t>(character);
                AppendUnicode(output, Internal::LeadSurrogateOf(codePoint));
                AppendUnicode(output, Internal::TrailSurrogateOf(codePoint));
            } else {
                AppendUnicode(output, static_cast<int>(character));
            }
            // The loop adds the last step itself, so a three-byte character advances k by 2 here.
            // The lower bound of 1 keeps k from moving backwards.
            k += std::max(width, 1) - 1;
            column++;
        }
    }
    // Ends the last paragraph and closes the group the header opened.
    output += "\\par\n}";
}

std::string SelectionAsRtf(ComponentCaller &view, const RtfSettings &settings) {
    std::intptr_t start = Ecm::GetSelectionStart(view);
    std::intptr_t end = Ecm::GetSelectionEnd(view);
    if (start == end) {
        start = 0;
        end = Ecm::GetLength(view);
    }
    std::string output;
    if (start == end)
        return output;
    const StyledRange range(view, start, end);
    WriteStyledTextAsRtf(view, settings, output, range, start, end);
    return output;
}

} // namespace Korvelin::Commands
