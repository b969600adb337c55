/*
 * Lays out one screen line with DirectWrite and answers position queries on it. Create decodes the
 * UTF-8 text to UTF-16, builds a layout in the font of the first character, then walks the
 * characters once to give each its own font and to put spacers in place of tabs and
 * representations. Callers count in bytes and DirectWrite in UTF-16 units, so each query converts
 * between the two through the kept copy of the text. Without a layout the queries answer zero or
 * an empty list.
 */
#include "win32/direct2d/DirectWriteLineLayout.h"

#include <algorithm>

#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"
#include "view/layout/ScreenLineText.h"
#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/DirectWriteFont.h"

namespace Tessera::Internal {

namespace {

constexpr float spacerHeight = 2.0f;
constexpr float spacerBaseline = 1.0f;
// Room for this many rectangles is tried first when hit-testing a range.
constexpr UINT32 firstRangeRectangles = 2;

// Gives a range of the layout the family, size, weight, style, stretch, locale
// and collection of a font.
void ApplyFormat(IDWriteTextLayout &layout, IDWriteTextFormat &format, DWRITE_TEXT_RANGE range) {
    // The length leaves out the terminator, hence the extra character in the buffer; the locale
    // name below follows the same rule. A name that cannot be read leaves the range with the one
    // it had.
    const UINT32 familyLength = format.GetFontFamilyNameLength();
    std::wstring family(familyLength + 1, L'\0');
    if (SUCCEEDED(format.GetFontFamilyName(family.data(), familyLength + 1)))
        layout.SetFontFamilyName(family.c_str(), range);
    layout.SetFontSize(format.GetFontSize(), range);
    layout.SetFontWeight(format.GetFontWeight(), range);
    layout.SetFontStyle(format.GetFontStyle(), range);
    const UINT32 localeLength = format.GetLocaleNameLength();
    std::wstring locale(localeLength + 1, L'\0');
    if (SUCCEEDED(format.GetLocaleName(locale.data(), localeLength + 1)))
        layout.SetLocaleName(locale.c_str(), range);
    layout.SetFontStretch(format.GetFontStretch(), range);
    Win32::ComReference<IDWriteFontCollection> collection;
    if (SUCCEEDED(format.GetFontCollection(collection.Put())) && collection)
        layout.SetFontCollection(collection.Get(), range);
}

} // namespace

HRESULT STDMETHODCALLTYPE SpacerInlineObject::QueryInterface(REFIID riid, void **object) {
    if (!object)
        return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDWriteInlineObject)) {
        *object = static_cast<IDWriteInlineObject *>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Draws nothing, so the character a spacer replaces shows as a blank gap of the spacer's width.
HRESULT STDMETHODCALLTYPE SpacerInlineObject::Draw(void *, IDWriteTextRenderer *, FLOAT, FLOAT, BOOL, BOOL,
                                                   IUnknown *) {
    return S_OK;
}

// Only the width differs between spacers; it moves the following text along, while height and
// baseline are constants.
HRESULT STDMETHODCALLTYPE SpacerInlineObject::GetMetrics(DWRITE_INLINE_OBJECT_METRICS *metrics) {
    if (!metrics)
        return E_POINTER;
    *metrics = {static_cast<FLOAT>(width), spacerHeight, spacerBaseline, FALSE};
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SpacerInlineObject::GetOverhangMetrics(DWRITE_OVERHANG_METRICS *overhangs) {
    if (!overhangs)
        return E_POINTER;
    *overhangs = {0.0f, 0.0f, 0.0f, 0.0f};
    return S_OK;
}

// Neutral on both sides leaves the line-breaking decision to the neighbouring text.
HRESULT STDMETHODCALLTYPE SpacerInlineObject::GetBreakConditions(DWRITE_BREAK_CONDITION *before,
                                                                 DWRITE_BREAK_CONDITION *after) {
    if (!before || !after)
        return E_POINTER;
    *before = DWRITE_BREAK_CONDITION_NEUTRAL;
    *after = DWRITE_BREAK_CONDITION_NEUTRAL;
    return S_OK;
}

// Never returns null: an empty line, a first font without a text format or a refused layout gives
// an object whose layout is null.
std::unique_ptr<DirectWriteLineLayout> DirectWriteLineLayout::Create(const ScreenLineText &screenLine) {
    auto result = std::unique_ptr<DirectWriteLineLayout>(new DirectWriteLineLayout());
    if (screenLine.GetLength() <= 0)
        return result;
    result->text = std::string(screenLine.GetText());
    const std::string &bytes = result->text;
    // The font of the first character supplies what ApplyFormat does not copy to ranges, such as
    // word wrapping and line spacing.
    IDWriteTextFormat *lineFormat = TextFormatOf(screenLine.FontOfCharacter(0));
    if (!lineFormat)
        return result;
    // Tabs become "X" so that they lay out as one cluster each; their spacers
    // give them their width.
    std::u16string &units = result->units;
    // The buffer is sized by the computed UTF-16 length, then cut to the number of units really
    // decoded.
    units.assign(Utf16LengthOfUtf8(bytes), u'\0');
    units.resize(DecodeUtf8ToUtf16(bytes, units.data(), units.size()));
    std::replace(units.begin(), units.end(), u'\t', u'X');
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    *result->layout.Put() = Win32::CreateTextLayout(
        reinterpret_cast<const wchar_t *>(units.data()), static_cast<UINT32>(units.size()), lineFormat,
        static_cast<float>(screenLine.GetWidth()), static_cast<float>(screenLine.GetHeight()));
    IDWriteTextLayout *layout = result->layout.Get();
    if (!layout)
        return result;
    const auto tabs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\t'));
    // The layout refers to spacers by address, so the vector must not reallocate while it fills.
    // One slot for each representation and each tab is reserved up front: 2 representations and 3
    // tabs give at least 5.
    result->spacers.reserve(static_cast<std::size_t>(std::max(screenLine.CountRepresentations(), 0)) + tabs);
    UINT32 u = 0;
    std::size_t b = 0;
    // Walks bytes and UTF-16 units in step. For "a", a tab, a two-byte character and a four-byte
    // one, b starts at 0, 1, 2 and 4 while u starts at 0, 1, 2 and 3, ending at 8 and 5.
    while (b < bytes.size() && u < units.size()) {
        const auto lead = static_cast<unsigned char>(bytes[b]);
        // A sequence cut off by the end of the text counts only the bytes that are there.
        const std::size_t n = std::min<std::size_t>(Utf8SequenceLength(lead), bytes.size() - b);
        // A four-byte character takes a surrogate pair in UTF-16, the shorter ones a single unit.
        const UINT32 count = n == 4 ? 2 : 1;
        const DWRITE_TEXT_RANGE range{u, count};
        double width = screenLine.WidthOfRepresentation(static_cast<int>(b));
        // A tab without a representation reaches from its own x to the next tab stop: starting at
        // 30 with the stop at 64, it is 34 wide. Its x depends on the fonts and spacers already
        // applied before it, so the walk must go from left to right.
        if (width == 0.0 && lead == '\t') {
            DWRITE_HIT_TEST_METRICS metrics{};
            FLOAT x = 0.0f;
            FLOAT y = 0.0f;
            if (SUCCEEDED(layout->HitTestTextPosition(u, FALSE, &x, &y, &metrics)))
                width = screenLine.NextTabPosition(x) - x;
        }
        // The capacity check keeps emplace_back from moving spacers the layout already points to;
        // a character beyond it gets no spacer.
        if (width > 0.0 && result->spacers.size() < result->spacers.capacity()) {
            result->spacers.emplace_back(width);
            layout->SetInlineObject(&result->spacers.back(), range);
        }
        if (IDWriteTextFormat *format = TextFormatOf(screenLine.FontOfCharacter(static_cast<int>(b))))
            ApplyFormat(*layout, *format, range);
        u += count;
        b += n;
    }
    return result;
}

// A position beyond the end counts as the end of the text.
UINT32 DirectWriteLineLayout::Utf16PositionOf(std::size_t position) const noexcept {
    const std::string_view bytes(text.data(), std::min(position, text.size()));
    return static_cast<UINT32>(Utf16LengthOfUtf8(bytes));
}

std::size_t DirectWriteLineLayout::PositionFromX(double x, bool byCharacter) {
    if (!layout)
        return 0;
    BOOL trailing = FALSE;
    BOOL inside = FALSE;
    DWRITE_HIT_TEST_METRICS hit{};
    if (FAILED(layout->HitTestPoint(static_cast<FLOAT>(x), 0.0f, &trailing, &inside, &hit)))
        return 0;
    UINT32 unit = hit.textPosition;
    // A hit on the trailing half means the position after the cluster, unless byCharacter asks for
    // the cluster itself. For a two-byte character after "a", the trailing half gives unit 2,
    // which is byte 3, and byCharacter gives unit 1, which is byte 1.
    if (trailing) {
        DWRITE_HIT_TEST_METRICS cluster{};
        FLOAT clusterX = 0.0f;
        FLOAT clusterY = 0.0f;
        if (SUCCEEDED(layout->HitTestTextPosition(hit.textPosition, FALSE, &clusterX, &clusterY, &cluster)))
            unit = byCharacter ? cluster.textPosition : cluster.textPosition + cluster.length;
    }
    return Utf8BytesForUtf16Units(text, unit);
}

double DirectWriteLineLayout::XFromPosition(std::size_t position) {
    if (!layout)
        return 0.0;
    DWRITE_HIT_TEST_METRICS metrics{};
    FLOAT x = 0.0f;
    FLOAT y = 0.0f;
    // Asks for the leading edge of the character; a failed hit test gives 0, the same as the start
    // of the line.
    if (FAILED(layout->HitTestTextPosition(Utf16PositionOf(position), FALSE, &x, &y, &metrics)))
        return 0.0;
    return x;
}

// The ends may come in either order. One range can give several intervals, as when text of both
// directions is mixed and the range is not contiguous on screen.
std::vector<IntervalD> DirectWriteLineLayout::FindRangeIntervals(std::size_t start, std::size_t end) {
    std::vector<IntervalD> intervals;
    if (!layout || start == end)
        return intervals;
    const UINT32 startUnit = Utf16PositionOf(start);
    const UINT32 endUnit = Utf16PositionOf(end);
    const UINT32 first = std::min(startUnit, endUnit);
    const UINT32 length = std::max(startUnit, endUnit) - first;
    std::vector<DWRITE_HIT_TEST_METRICS> rectangles(firstRangeRectangles);
    UINT32 count = 0;
    HRESULT tested = layout->HitTestTextRange(first, length, 0.0f, 0.0f, rectangles.data(),
                                              static_cast<UINT32>(rectangles.size()), &count);
    // On this error count holds the number of rectangles needed, so a single retry with that size
    // is enough.
    if (tested == E_NOT_SUFFICIENT_BUFFER) {
        rectangles.resize(count);
        tested = layout->HitTestTextRange(first, length, 0.0f, 0.0f, rectangles.data(),
                                          static_cast<UINT32>(rectangles.size()), &count);
    }
    if (FAILED(tested))
        return intervals;
    // Keeps the loop inside the vector whatever count was reported.
    count = std::min<UINT32>(count, static_cast<UINT32>(rectangles.size()));
    for (UINT32 i = 0; i < count; i++)
        intervals.push_back({rectangles[i].left, rectangles[i].left + rectangles[i].width});
    return intervals;
}

} // namespace Tessera::Internal
