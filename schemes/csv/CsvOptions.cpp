/*
 * Translates between the packed csv option word and the dialog's separate controls, and guesses a
 * delimiter from the start of a text. The low byte holds the delimiter, the next seven bits the
 * qualifier, and two single bits above them the escape and merge options. CsvChoiceFromOptions
 * unpacks the word and CsvOptionsFromChoice packs it, so a change to one needs its counterpart in
 * the other.
 */
#include "schemes/csv/CsvOptions.h"

#include <algorithm>
#include <cstdlib>

namespace Korvelin::Schemes {

CsvDialogChoice CsvChoiceFromOptions(std::uint32_t options) noexcept {
    using Delimiter = CsvDialogChoice::Delimiter;
    using Qualifier = CsvDialogChoice::Qualifier;
    CsvDialogChoice choice;
    const char delimiter = static_cast<char>(options & CsvOption::DelimiterMask);
    switch (delimiter) {
    case '\t':
        choice.delimiter = Delimiter::Tab;
        break;
    case ' ':
        choice.delimiter = Delimiter::Space;
        break;
    case ',':
        choice.delimiter = Delimiter::Comma;
        break;
    case ';':
        choice.delimiter = Delimiter::Semicolon;
        break;
    case '|':
        choice.delimiter = Delimiter::Pipe;
        break;
    default:
        choice.delimiter = Delimiter::Other;
        // The step through unsigned char keeps a byte from 0x80 up from being sign-extended: 0xE9
        // becomes 0x00E9, not 0xFFE9.
        choice.otherCharacter = static_cast<char16_t>(static_cast<unsigned char>(delimiter));
        break;
    }
    const std::uint32_t qualifier = (options & CsvOption::QualifierMask) >> CsvOption::QualifierShift;
    if (qualifier == 0) {
        choice.qualifier = Qualifier::None;
        // Without a qualifier the bit in the word is ignored; CsvOptionsFromChoice likewise sets
        // it whenever the qualifier is 0.
        choice.escapeWithBackslash = true;
    } else {
        // The lowest bit tells the two apart: the double quote is 0x22, even, and the single quote
        // 0x27, odd.
        choice.qualifier = (qualifier & 1) == 0 ? Qualifier::DoubleQuote : Qualifier::SingleQuote;
        choice.escapeWithBackslash = (options & CsvOption::BackslashEscape) != 0;
    }
    choice.mergeDelimiters = (options & CsvOption::MergeDelimiters) != 0;
    return choice;
}

std::uint32_t CsvOptionsFromChoice(const CsvDialogChoice &choice, std::u16string_view otherText) noexcept {
    using Delimiter = CsvDialogChoice::Delimiter;
    using Qualifier = CsvDialogChoice::Qualifier;
    std::uint32_t delimiter = ',';
    switch (choice.delimiter) {
    case Delimiter::Semicolon:
        delimiter = ';';
        break;
    case Delimiter::Tab:
        delimiter = '\t';
        break;
    case Delimiter::Space:
        delimiter = ' ';
        break;
    case Delimiter::Pipe:
        delimiter = '|';
        break;
    case Delimiter::Other:
        // Only printable ASCII other than the space is taken; an empty box or another character
        // leaves the comma set above.
        if (!otherText.empty() && otherText[0] >= 0x21 && otherText[0] <= 0x7E)
            delimiter = otherText[0];
        break;
    case Delimiter::Comma:
    case Delimiter::None:
        break;
    }
    std::uint32_t qualifier = 0;
    if (choice.qualifier == Qualifier::DoubleQuote)
        qualifier = '"';
    else if (choice.qualifier == Qualifier::SingleQuote)
        qualifier = '\'';
    // The fields do not overlap, so adding equals OR: ';' with double quotes gives 0x3B + 0x2200 =
    // 0x223B.
    std::uint32_t word = delimiter + (qualifier << CsvOption::QualifierShift);
    if (qualifier == 0 || choice.escapeWithBackslash)
        word += CsvOption::BackslashEscape;
    if (choice.mergeDelimiters)
        word += CsvOption::MergeDelimiters;
    return word;
}

std::optional<char> DetectCsvDelimiter(std::string_view text) noexcept {
    // The order in which equal candidates are preferred.
    constexpr char Candidates[] = {';', '|', '\t', ','};
    int first[4] = {};
    int rest[4] = {};
    bool inFirstLine = true;
    int lineBreaks = 0;
    for (std::size_t i = 0; i < text.size() && lineBreaks < 2; i++) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                i++;
            inFirstLine = false;
            lineBreaks++;
            continue;
        }
        for (int k = 0; k < 4; k++) {
            if (c == Candidates[k])
                (inFirstLine ? first : rest)[k]++;
        }
    }
    int best = -1;
    int bestScore = 0;
    for (int k = 0; k < 4; k++) {
        if (first[k] == 0 || rest[k] == 0)
            continue;
        const int m = std::min(first[k], rest[k]);
        // The counts may differ by at most a quarter of the smaller: 5 and 4 pass (4 <= 4), 4 and
        // 3 do not. The strict > keeps the earlier candidate on a tie.
        if (4 * std::abs(first[k] - rest[k]) <= m && m > bestScore) {
            best = k;
            bestScore = m;
        }
    }
    if (best < 0) {
        // With no consistent candidate, as in a one-line text, the highest total wins; bestScore
        // is still 0 here, so a character that does not occur cannot.
        for (int k = 0; k < 4; k++) {
            const int total = first[k] + rest[k];
            if (total > bestScore) {
                best = k;
                bestScore = total;
            }
        }
    }
    if (best < 0)
        return std::nullopt;
    return Candidates[best];
}

} // namespace Korvelin::Schemes
