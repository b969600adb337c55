// Regular-expression search over a document with either engine, and
// replacement texts from the groups of the last match.
#include "document/DocumentRegexSearch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
// Boost leaves the Windows-locale traits out of mingw builds by default; they
// are asked for explicitly so that case folding and character classes follow
// the user's Windows locale. The header declares the few Win32 functions it
// calls itself.
#include <boost/regex/v5/w32_regex_traits.hpp>
#endif
#include <boost/regex.hpp>

#include "base/text/Utf16Surrogates.h"
#include "document/BoostMatchFlags.h"
#include "document/DocumentCharacterAccessor.h"
#include "document/DocumentUtf16Iterator.h"
#include "document/TextDocument.h"
#include "document/search/EcmaPatternLiteral.h"
#include "document/search/RegexError.h"
#include "document/search/SearchFlags.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/Utf8Boundaries.h"
#include "platform/OsServices.h"

namespace Tessera::Internal {

namespace {

#if defined(_WIN32)
using WideRegexTraits = boost::w32_regex_traits<wchar_t>;
#else
using WideRegexTraits = boost::regex_traits<wchar_t>;
#endif
using WideRegex = boost::basic_regex<wchar_t, WideRegexTraits>;
using DocumentMatch = boost::match_results<DocumentUtf16Iterator>;
using DocumentMatchIterator = boost::regex_iterator<DocumentUtf16Iterator, wchar_t, WideRegexTraits>;

} // namespace

} // namespace Tessera::Internal

// Boost bounds the backtracking of one search by the length of the text
// (the larger of N * S * S and N * N states, N units of text and S states of
// the program, capped) only where it can measure the text, for random-access
// iterators; for any other iterator it allows the cap, 100 million states,
// which a pathological pattern spends over seconds or minutes even on a line
// of a few characters. The document's iterator measures its range in bytes
// at once (never fewer than its units), so it gets the bound such a text
// gets, kept below the cap as before.
template <>
inline void
boost::BOOST_REGEX_DETAIL_NS::perl_matcher<Tessera::Internal::DocumentUtf16Iterator,
                                           std::allocator<boost::sub_match<Tessera::Internal::DocumentUtf16Iterator>>,
                                           Tessera::Internal::WideRegexTraits>::estimate_max_state_count(void *) {
    constexpr std::ptrdiff_t cap = BOOST_REGEX_MAX_STATE_COUNT;
    constexpr std::ptrdiff_t floor = 100000;
    const auto product = [](std::ptrdiff_t a, std::ptrdiff_t b) { return a > cap / b ? cap : a * b; };
    const std::ptrdiff_t units = std::max<std::ptrdiff_t>(last.BytePosition() - base.BytePosition(), 1);
    const std::ptrdiff_t states = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(re.size()), 1);
    max_state_count = std::max(product(product(states, states), units), product(units, units)) + floor;
}

namespace Tessera::Internal {

namespace {

// The pattern bytes as UTF-16 units in wchar_t, converted with the document's
// code page. UTF-8 goes through the decoder the document itself uses, so the
// pattern reads as the iterator reads the document: a byte that starts no
// acceptable sequence is U+FFFD (DecodeUtf8ToUtf16 would decode such a byte
// by its lead and is not used for that reason); other code pages go
// through the platform's conversion. Returns false when the bytes cannot be
// converted.
bool IsPatternSyntax(char16_t unit) noexcept {
    return unit < 0x80 && std::u16string_view(u".[]{}()\\*+?|^$").find(unit) != std::u16string_view::npos;
}

bool WidenPattern(int codePage, const char *pattern, Position length, std::wstring &wide) {
    wide.clear();
    if (length <= 0)
        return true;
    const auto byteCount = static_cast<std::size_t>(length);
    if (codePage == Utf8CodePage) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(pattern);
        for (Position i = 0; i < length;) {
            const CharacterAndWidth decoded = DecodeUtf8Character(bytes + i, length - i);
            const auto cp = static_cast<char32_t>(decoded.value);
            if (cp < 0x10000) {
                wide.push_back(static_cast<wchar_t>(cp));
            } else {
                wide.push_back(static_cast<wchar_t>(LeadSurrogateOf(cp)));
                wide.push_back(static_cast<wchar_t>(TrailSurrogateOf(cp)));
            }
            i += decoded.width;
        }
        return true;
    }
    // One character at a time: a byte sequence the code page has no character
    // for may come back as an ASCII stand-in such as '?', which must stay a
    // literal and not become pattern syntax.
    std::vector<char16_t> units;
    for (std::size_t i = 0; i < byteCount;) {
        const auto lead = static_cast<unsigned char>(pattern[i]);
        // Trail bytes start at 0x40 in every double-byte code page; a lead
        // byte before anything lower stands alone.
        const std::size_t width = i + 1 < byteCount && IsLeadByteOfCodePage(codePage, lead) &&
                                          static_cast<unsigned char>(pattern[i + 1]) >= 0x40
                                      ? 2
                                      : 1;
        if (lead < 0x80) {
            wide.push_back(static_cast<wchar_t>(lead));
            i += 1;
            continue;
        }
        const std::size_t needed = Platform::MultiByteToUtf16(codePage, pattern + i, width, nullptr, 0);
        if (needed == 0)
            return false;
        units.resize(needed);
        Platform::MultiByteToUtf16(codePage, pattern + i, width, units.data(), needed);
        for (const char16_t unit : units) {
            if (IsPatternSyntax(unit))
                wide.push_back(L'\\');
            wide.push_back(static_cast<wchar_t>(unit));
        }
        i += width;
    }
    return true;
}

// Whether the snapshot holds the classes the table gives now.
bool HoldsClassesOf(const std::array<CharacterClass, 256> &snapshot, const CharacterClassTable &table) noexcept {
    bool same = true;
    for (int b = 0; b < 256; b++)
        same &= snapshot[static_cast<std::size_t>(b)] == table.ClassOf(static_cast<unsigned char>(b));
    return same;
}

// Boost reports resource limits reached while matching (too complex a
// pattern for the text, too deep a recursion) as regex errors too; those end
// the search without a match instead of calling the pattern invalid.
bool IsMatchingLimit(const boost::regex_error &error) {
    return error.code() == boost::regex_constants::error_complexity ||
           error.code() == boost::regex_constants::error_stack;
}

} // namespace

struct DocumentRegexSearch::CompiledPattern {
    WideRegex regex;
    // Bytes every match holds when every match lies within one line (else
    // empty); only for documents whose ASCII bytes are always characters of
    // their own, so that the pattern's ASCII characters are those bytes.
    LiteralSequence literal;
};

DocumentRegexSearch::DocumentRegexSearch() = default;

DocumentRegexSearch::~DocumentRegexSearch() = default;

Position DocumentRegexSearch::Find(TextDocument &document, Position start, Position end, const char *pattern, int flags,
                                   Position &length) {
    if (flags & SEARCH_FULL_REGEX)
        return FindWithBoost(document, start, end, pattern, flags, length);
    return FindWithBuiltin(document, start, end, pattern, flags, length);
}

Position DocumentRegexSearch::FindWithBoost(TextDocument &document, Position start, Position end, const char *pattern,
                                            int flags, Position &length) {
    const bool forward = end >= start;
    start = document.SnapOutsideCharacter(start, 1, true);
    end = document.SnapOutsideCharacter(end, 1, true);
    const Line startLine = document.LineOfPosition(start);
    const Line endLine = document.LineOfPosition(end);
    engine.ResetGroups();

    const Position patternLength = std::max<Position>(length, 0);
    try {
        const std::string_view patternBytes(pattern, static_cast<std::size_t>(patternLength));
        if (!compiled || flags != lastFullRegexFlags || patternBytes != lastFullRegexPattern) {
            std::wstring wide;
            if (!WidenPattern(document.CodePage(), pattern, patternLength, wide))
                throw RegexError();
            boost::regex_constants::syntax_option_type syntax = boost::regex_constants::ECMAScript;
            if (!(flags & SEARCH_MATCH_CASE))
                syntax |= boost::regex_constants::icase;
            auto fresh = std::make_shared<CompiledPattern>();
            fresh->regex.assign(wide, syntax);
            if (!document.DbcsTable())
                fresh->literal = SingleLineRequiredLiteral(pattern, patternLength, !(flags & SEARCH_MATCH_CASE),
                                                           (flags & SEARCH_DOT_ALL) != 0);
            compiled = std::move(fresh);
            lastFullRegexFlags = flags;
            lastFullRegexPattern.assign(patternBytes);
        }
        const WideRegex &regex = compiled->regex;
        const LiteralSequence &literal = compiled->literal;
        SplitTextView bytes;
        document.GetTextAndStyleViews(&bytes, nullptr);
        const DocumentUtf16Text text(document);
        DocumentMatch match;
        bool found = false;

        const auto forwardFlags = [&](Position from, Position to) {
            return BoostForwardMatchFlags(document, from, to, flags);
        };
        if (forward && !literal.Empty()) {
            // Every match lies in one line and holds the literal: search only
            // the lines where a scan of the text finds it. Each line is
            // searched as the part of the whole range it holds; its ends
            // look the same to the assertions as they do in the whole range.
            for (Position from = start; !found;) {
                const Position candidate = literal.FindForward(bytes, from, end);
                if (candidate < 0)
                    break;
                const Line line = document.LineOfPosition(candidate);
                const Position lineStart = std::max(start, document.StartOfLine(line));
                const Position lineEnd = std::min(end, document.EndOfLine(line));
                found =
                    boost::regex_search(DocumentUtf16Iterator(&text, lineStart), DocumentUtf16Iterator(&text, lineEnd),
                                        match, regex, forwardFlags(lineStart, lineEnd));
                if (line >= endLine)
                    break;
                from = document.StartOfLine(line + 1);
            }
        } else if (forward) {
            found = boost::regex_search(DocumentUtf16Iterator(&text, start), DocumentUtf16Iterator(&text, end), match,
                                        regex, forwardFlags(start, end));
        } else {
            for (Line line = startLine; line >= endLine && !found; line--) {
                const Position lineStart = document.StartOfLine(line);
                const Position lineEnd = document.EndOfLine(line);
                const Position rangeStart = line == endLine ? end : lineStart;
                const Position rangeEnd = line == startLine ? start : lineEnd;
                if (rangeEnd < rangeStart)
                    continue;
                // A line without the literal every match holds has no match.
                if (!literal.Empty() && literal.FindForward(bytes, rangeStart, rangeEnd) < 0)
                    continue;
                boost::regex_constants::match_flag_type matchFlags = boost::regex_constants::match_not_dot_newline;
                if (rangeStart != lineStart)
                    matchFlags |= boost::regex_constants::match_prev_avail;
                if (line == startLine && rangeEnd != lineEnd) {
                    matchFlags |= boost::regex_constants::match_not_eol;
                    if (!document.EndsWordAt(rangeEnd))
                        matchFlags |= boost::regex_constants::match_not_eow;
                }
                DocumentMatchIterator it(DocumentUtf16Iterator(&text, rangeStart),
                                         DocumentUtf16Iterator(&text, rangeEnd), regex, matchFlags);
                for (const DocumentMatchIterator last; it != last; ++it) {
                    match = *it;
                    found = true;
                }
            }
        }
        if (!found)
            return -1;
        const std::size_t groups = std::min<std::size_t>(match.size(), BuiltinRegexEngine::GroupCount);
        for (std::size_t g = 0; g < groups; g++) {
            if (!match[static_cast<int>(g)].matched)
                continue;
            engine.groupStarts[g] = match[static_cast<int>(g)].first.BytePosition();
            engine.groupEnds[g] = match[static_cast<int>(g)].second.ByteEnd();
        }
        length = engine.groupEnds[0] - engine.groupStarts[0];
        return engine.groupStarts[0];
    } catch (const boost::regex_error &error) {
        if (IsMatchingLimit(error))
            return -1;
        throw RegexError();
    } catch (const RegexError &) {
        throw;
    } catch (const std::exception &) {
        return -1;
    }
}

Position DocumentRegexSearch::FindWithBuiltin(TextDocument &document, Position start, Position end, const char *pattern,
                                              int flags, Position &length) {
    const int dir = end < start ? -1 : 1;
    start = document.SnapOutsideCharacter(start, 1, true);
    end = document.SnapOutsideCharacter(end, 1, true);
    const Line startLine = document.LineOfPosition(start);
    const Line endLine = document.LineOfPosition(end);

    DocumentCharacterAccessor characters(document);
    const Position patternLength = std::max<Position>(length, 0);
    // The program holds the word classes of its compile time (\w, case
    // folding of word bytes): a change of the document's classes rebuilds it.
    if (!HoldsClassesOf(compiledClasses, document.CharacterClasses())) {
        engine.ForgetCompiled();
        for (int b = 0; b < 256; b++)
            compiledClasses[static_cast<std::size_t>(b)] =
                document.CharacterClasses().ClassOf(static_cast<unsigned char>(b));
    }
    if (engine.CompilePatternCached(characters, pattern, patternLength, flags))
        return -1;

    const bool endsWithDollar = patternLength > 0 && pattern[patternLength - 1] == '$' &&
                                (patternLength < 2 || pattern[patternLength - 2] != '\\');
    const bool startsWithCaret = patternLength > 0 && pattern[0] == '^';

    // The bound of the search nearer the document start, and the one nearer its end.
    const Line lowLine = dir > 0 ? startLine : endLine;
    const Line highLine = dir > 0 ? endLine : startLine;
    const Position low = dir > 0 ? start : end;
    const Position high = dir > 0 ? end : start;
    const LiteralSequence &literal = engine.RequiredLiteral();
    // Runs the program over the part of the line inside the search; true
    // with the groups of the match set.
    const auto matchLine = [&](Line line) {
        const Position lineStart = document.StartOfLine(line);
        const Position lineEnd = document.EndOfLine(line);
        Position rangeStart = lineStart;
        Position rangeEnd = lineEnd;
        if (line == lowLine) {
            if (startsWithCaret && low != lineStart)
                return false;
            rangeStart = low;
        }
        if (line == highLine) {
            if (endsWithDollar && high != lineEnd)
                return false;
            rangeEnd = high;
        }
        // A line without the literal every match holds cannot match.
        if (!literal.Empty() && literal.FindForward(characters.Text(), rangeStart, rangeEnd) < 0)
            return false;
        engine.lineStart = lineStart;
        engine.lineEnd = lineEnd;
        characters.SetRangeEnd(rangeEnd);
        if (!engine.MatchRange(characters, rangeStart, rangeEnd)) {
            if (engine.StepBudgetExhausted())
                throw RegexError();
            return false;
        }
        if (dir < 0 && !startsWithCaret) {
            // The last match of the range is the one nearest the search start.
            while (engine.groupEnds[0] < rangeEnd) {
                Position next = engine.groupEnds[0];
                if (next == engine.groupStarts[0]) {
                    const Position after = document.NextCharacterPosition(next, 1);
                    if (after == next)
                        break;
                    next = after;
                }
                const auto starts = engine.groupStarts;
                const auto ends = engine.groupEnds;
                if (!engine.MatchRange(characters, next, rangeEnd)) {
                    if (engine.StepBudgetExhausted())
                        throw RegexError();
                    engine.groupStarts = starts;
                    engine.groupEnds = ends;
                    break;
                }
            }
        }
        return true;
    };
    const auto found = [&]() {
        length = engine.groupEnds[0] - engine.groupStarts[0];
        return engine.groupStarts[0];
    };
    if (dir > 0 && !literal.Empty()) {
        // Forwards, only the lines where the literal occurs, found by a scan
        // of the text instead of line by line.
        for (Position from = start;;) {
            const Position candidate = literal.FindForward(characters.Text(), from, end);
            if (candidate < 0)
                break;
            const Line line = document.LineOfPosition(candidate);
            if (matchLine(line))
                return found();
            if (line >= endLine)
                break;
            from = document.StartOfLine(line + 1);
        }
    } else {
        for (Line line = startLine; dir > 0 ? line <= endLine : line >= endLine; line += dir) {
            if (matchLine(line))
                return found();
        }
    }
    // No match leaves no groups, whatever the attempts left in them.
    engine.ResetGroups();
    length = 0;
    return -1;
}

const char *DocumentRegexSearch::BuildReplacement(TextDocument &document, const char *text, Position &length) {
    replacement.clear();
    const bool doubleByte = document.EncodingFamily() == TextEncoding::doubleByte;
    const DbcsCharacterTable *dbcs = doubleByte ? document.DbcsTable() : nullptr;
    const Position count = std::max<Position>(length, 0);
    const auto byteAt = [text, count](Position i) { return i < count ? text[i] : '\0'; };
    const auto appendGroup = [&](int group) {
        const Position groupStart = engine.groupStarts[group];
        for (Position p = groupStart; groupStart >= 0 && p < engine.groupEnds[group]; p++)
            replacement.push_back(document.ByteAt(p));
    };
    for (Position i = 0; i < count; i++) {
        const char c = text[i];
        const char next = byteAt(i + 1);
        if (dbcs && i + 1 < count && dbcs->IsLeadByte(static_cast<unsigned char>(c)) &&
            dbcs->IsTrailByte(static_cast<unsigned char>(next))) {
            replacement.push_back(c);
            replacement.push_back(next);
            i++;
            continue;
        }
        if ((c == '\\' || c == '$') && i + 1 < count && next >= '0' && next <= '9') {
            appendGroup(next - '0');
            i++;
            continue;
        }
        if (c == '$' && i + 1 < count && (next == '&' || next == '$')) {
            if (next == '$')
                replacement.push_back('$');
            else
                appendGroup(0);
            i++;
            continue;
        }
        if (c == '\\' && i + 1 < count) {
            static constexpr std::array<std::pair<char, char>, 9> escapes{{{'\\', '\x5C'},
                                                                           {'a', '\x07'},
                                                                           {'b', '\x08'},
                                                                           {'e', '\x1B'},
                                                                           {'f', '\x0C'},
                                                                           {'n', '\x0A'},
                                                                           {'r', '\x0D'},
                                                                           {'t', '\x09'},
                                                                           {'v', '\x0B'}}};
            const auto escape =
                std::find_if(escapes.begin(), escapes.end(), [next](const auto &entry) { return entry.first == next; });
            if (escape != escapes.end()) {
                replacement.push_back(escape->second);
                i++;
                continue;
            }
        }
        replacement.push_back(c);
    }
    length = static_cast<Position>(replacement.size());
    return replacement.c_str();
}

} // namespace Tessera::Internal
