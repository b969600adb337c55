// Switching a document between encoding rows: what must be asked, and the
// conversion of its text between the component's code pages.
#pragma once

#include "app/core/encoding/EncodingLookup.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::App {

struct EncodingChangePlan {
    enum class Step {
        Nothing,    // same row: nothing changes, nothing is recorded
        RecordOnly, // both rows held as UTF-8: only the row changes
        Convert,    // the text moves between the ANSI and the UTF-8 form
    };
    Step step = Step::Nothing;
    int questionId = 0;           // 0, or the string id of the question to ask first
    std::string_view questionKey; // its "don't ask again" key
    unsigned fromCodePage = 0;    // the component's code pages before and after
    unsigned toCodePage = 0;
    bool ConvertsText() const { return step == Step::Convert && fromCodePage != toCodePage; }
};

inline constexpr int QuestionSwitchAnsi = 50012;      // non-empty document
inline constexpr int QuestionSwitchAnsiEmpty = 50013; // empty document with undo history

EncodingChangePlan PlanEncodingChange(EncodingRowIndex from, EncodingRowIndex to, std::uint64_t documentLength,
                                      int undoActionCount, bool quiet, const EncodingEnvironment &env);

// The document's text in another component code page (0 = the ANSI code page
// as single bytes). Characters the target cannot hold become placeholders, as
// the question before the change warned. On anything but Converted the caller
// keeps the text, its history and its row, and reports the failure.
struct DocumentConversion {
    enum class Status {
        Converted,
        TooLarge, // above the conversion limit: refused rather than skipped
        Failed,
    };
    Status status = Status::Failed;
    std::string text;
};

DocumentConversion ConvertDocumentText(std::string_view text, unsigned fromCodePage, unsigned toCodePage,
                                       const EncodingEnvironment &env, std::uint64_t limit);

} // namespace Korvelin::App
