// The public interface of the editing component: the numbers of the messages
// the application sends it, the notification codes it sends back, the
// records passed with them and the signature of the direct-call entry. The
// application drives the component through these numbers alone; the window
// class and the way to the direct-call entry are in win32/Tessera.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessera {

// The direct-call entry: component pointer, message number, wParam, lParam.
// wParam and lParam are pointer-sized so that addresses pass unchanged; the
// result is pointer-sized for the same reason.
using DirectFunction = std::intptr_t (*)(void *component, unsigned int message, std::uintptr_t wParam,
                                         std::intptr_t lParam);

// Messages (2001-2819 editor and document, 3001-3002 macro recording,
// 4001-4033 lexer): every number the component answers, from the one list
// that also gives the component its catalogue and routes.
#define TESSERA_MESSAGE(name, number, ...) inline constexpr unsigned int name = number;
#define TESSERA_HOST_MESSAGE(name, number) inline constexpr unsigned int name = number;
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE

// Key codes of the key messages and bindings; every other key is its
// Windows virtual-key code.
inline constexpr int ECK_ESCAPE = 7;
inline constexpr int ECK_BACK = 8;
inline constexpr int ECK_TAB = 9;
inline constexpr int ECK_RETURN = 13;
inline constexpr int ECK_DOWN = 300;
inline constexpr int ECK_UP = 301;
inline constexpr int ECK_LEFT = 302;
inline constexpr int ECK_RIGHT = 303;
inline constexpr int ECK_HOME = 304;
inline constexpr int ECK_END = 305;
inline constexpr int ECK_PRIOR = 306;
inline constexpr int ECK_NEXT = 307;
inline constexpr int ECK_DELETE = 308;
inline constexpr int ECK_INSERT = 309;
inline constexpr int ECK_ADD = 310;
inline constexpr int ECK_SUBTRACT = 311;
inline constexpr int ECK_DIVIDE = 312;
inline constexpr int ECK_WIN = 313;
inline constexpr int ECK_RWIN = 314;
inline constexpr int ECK_MENU = 315;
// Modifier bits of a key chord.
inline constexpr int ECMOD_NORM = 0;
inline constexpr int ECMOD_SHIFT = 1;
inline constexpr int ECMOD_CTRL = 2;
inline constexpr int ECMOD_ALT = 4;

// Cursors of ECM_SET_CURSOR: the wait cursor while a long command runs, and
// back to the component's own choice.
inline constexpr std::uintptr_t ECCURSOR_NORMAL = static_cast<std::uintptr_t>(-1);
inline constexpr std::uintptr_t ECCURSOR_WAIT = 4;

// Values of ECM_SET_UNDO_SELECTION_HISTORY: none, or the selections both
// before and after each undo step.
inline constexpr std::uintptr_t ECUNDOSEL_NONE = 0;
inline constexpr std::uintptr_t ECUNDOSEL_BOTH = 3;

// ECM_FOLD_ALL's bit beside the action (contract, expand, toggle) that takes
// it to the headers of every level, not only the top ones.
inline constexpr std::uintptr_t ECFOLDACTION_EVERY_LEVEL = 4;

// Notification codes sent in ComponentNotification::code (2013 and 2015 are
// never sent).
inline constexpr unsigned int ECN_STYLE_NEEDED = 2000;
inline constexpr unsigned int ECN_CHAR_ADDED = 2001;
inline constexpr unsigned int ECN_SAVE_POINT_REACHED = 2002;
inline constexpr unsigned int ECN_SAVE_POINT_LEFT = 2003;
inline constexpr unsigned int ECN_MODIFY_ATTEMPT_READ_ONLY = 2004;
inline constexpr unsigned int ECN_KEY = 2005;
inline constexpr unsigned int ECN_DOUBLE_CLICK = 2006;
inline constexpr unsigned int ECN_UPDATE_UI = 2007;
inline constexpr unsigned int ECN_MODIFIED = 2008;
inline constexpr unsigned int ECN_MACRO_RECORD = 2009;
inline constexpr unsigned int ECN_MARGIN_CLICK = 2010;
inline constexpr unsigned int ECN_NEED_SHOWN = 2011;
inline constexpr unsigned int ECN_CODE_PAGE_CHANGED = 2012;
inline constexpr unsigned int ECN_USER_LIST_SELECTION = 2014;
inline constexpr unsigned int ECN_DWELL_START = 2016;
inline constexpr unsigned int ECN_DWELL_END = 2017;
inline constexpr unsigned int ECN_ZOOM = 2018;
inline constexpr unsigned int ECN_HOTSPOT_CLICK = 2019;
inline constexpr unsigned int ECN_HOTSPOT_DOUBLE_CLICK = 2020;
inline constexpr unsigned int ECN_CALL_TIP_CLICK = 2021;
inline constexpr unsigned int ECN_AUTOC_SELECTION = 2022;
inline constexpr unsigned int ECN_INDICATOR_CLICK = 2023;
inline constexpr unsigned int ECN_INDICATOR_RELEASE = 2024;
inline constexpr unsigned int ECN_AUTOC_CANCELLED = 2025;
inline constexpr unsigned int ECN_AUTOC_CHAR_DELETED = 2026;
inline constexpr unsigned int ECN_HOTSPOT_RELEASE_CLICK = 2027;
inline constexpr unsigned int ECN_FOCUS_IN = 2028;
inline constexpr unsigned int ECN_FOCUS_OUT = 2029;
inline constexpr unsigned int ECN_AUTOC_COMPLETED = 2030;
inline constexpr unsigned int ECN_MARGIN_RIGHT_CLICK = 2031;
inline constexpr unsigned int ECN_AUTOC_SELECTION_CHANGED = 2032;

// Flags of ComponentNotification::updated in ECN_UPDATE_UI.
// Bits of the virtual-space options.
inline constexpr int VIRTUAL_SPACE_RECTANGULAR = 0x1;
inline constexpr int VIRTUAL_SPACE_USER_ACCESSIBLE = 0x2;
inline constexpr int VIRTUAL_SPACE_NO_WRAP_LINE_START = 0x4;
inline constexpr unsigned int UPDATE_FIRST = 0x1;
inline constexpr unsigned int UPDATE_SELECTION = 0x2;
inline constexpr unsigned int UPDATE_VERTICAL_SCROLL = 0x4;
inline constexpr unsigned int UPDATE_HORIZONTAL_SCROLL = 0x8;
inline constexpr unsigned int UPDATE_CONTENT = 0x10;
inline constexpr unsigned int UPDATE_LINE_COUNT = 0x20;

// Error status values (ECM_GET_STATUS); a document client may report others.
inline constexpr int STATUS_OK = 0;
inline constexpr int STATUS_FAILURE = 1;
inline constexpr int STATUS_OUT_OF_MEMORY = 2;
inline constexpr int STATUS_INVALID_POSITION = 3;
inline constexpr int STATUS_INVALID_REGEX = 1001;

// The record of every notification, zero-filled by the sender. In a 32-bit
// build every field is 32 bits wide and the record is 104 bytes; in a 64-bit
// build the window, identifier, address, position, length, line and
// argument fields are pointer-sized. The first three fields are the
// platform's standard notification header.
struct ComponentNotification {
    void *window;
    std::uintptr_t controlId;
    unsigned int code;
    std::intptr_t position;
    int character;
    int modifiers;
    int modificationType;
    const char *text;
    std::intptr_t length;
    std::intptr_t linesAdded;
    int message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::intptr_t line;
    int foldLevelNow;
    int foldLevelBefore;
    int margin;
    int listType;
    int x;
    int y;
    int token;
    std::intptr_t annotationLinesAdded;
    int updated;
    int completionMethod;
    int characterSource;
    int codePage;
};

static_assert(sizeof(void *) != 4 || sizeof(ComponentNotification) == 104, "the 32-bit record is 26 fields of 32 bits");

// The range and buffer of ECM_GET_TEXT_RANGE and ECM_GET_STYLED_TEXT_RANGE:
// bytes [start, end) (end -1: the document end) are copied to text.
struct TextRangeRecord {
    std::intptr_t start;
    std::intptr_t end;
    char *text;
};

// The request of ECM_REWRITE_TARGET (wParam: the most bytes the new text may
// take): rewrite reads the target's length bytes at text, writes the text
// that replaces them into out (room for wParam bytes) and answers how many
// bytes it wrote, or -1 to leave the target as it is. The new text is written
// once, where the document will keep it; the message answers its length, or
// -1 when nothing changed.
struct TargetRewriteRecord {
    std::intptr_t (*rewrite)(void *context, const char *text, std::intptr_t length, char *out);
    void *context;
};

// The request of ECM_FIND_TEXT: the text (length 0 or less: NUL-terminated)
// is searched from start to end (a start after the end searches
// backwards); the match comes back in foundStart and foundEnd.
struct FindTextRecord {
    std::intptr_t start;
    std::intptr_t end;
    const char *text;
    std::intptr_t length;
    std::intptr_t foundStart;
    std::intptr_t foundEnd;
};

// The query of ECM_FIND_COLUMN_EX: the position after `column` units of
// document line `line` (a count of 0 or less: the line start; past the line
// end: the line end).
struct ColumnQueryRecord {
    std::int32_t line;
    std::int32_t column;
};

// Search flag read only by ECM_FIND_TEXT: the found end is extended over
// the word characters that follow it.
inline constexpr int SEARCH_EXTEND_TO_WORD_END = 0x8;

} // namespace Tessera
