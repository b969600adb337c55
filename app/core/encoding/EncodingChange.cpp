/*
 * Plans a switch between encoding rows and converts text from one code page to another. The plan
 * holds the step, the code pages and a question to ask; the conversion takes code pages and goes
 * through UTF-16. Neither function changes the document: both hand their result back to the
 * caller.
 */
#include "app/core/encoding/EncodingChange.h"

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/UtfConversion.h"

namespace Korvelin::App {

EncodingChangePlan PlanEncodingChange(EncodingRowIndex from, EncodingRowIndex to, std::uint64_t documentLength,
                                      int undoActionCount, bool quiet, const EncodingEnvironment &env) {
    EncodingChangePlan plan;
    if (from == to)
        return plan;
    // Without Ansi on either side no text conversion is planned, and the plan's code pages keep
    // their defaults.
    if (from != EncodingRows::Ansi && to != EncodingRows::Ansi) {
        plan.step = EncodingChangePlan::Step::RecordOnly;
        return plan;
    }
    plan.step = EncodingChangePlan::Step::Convert;
    plan.fromCodePage = DocumentCodePage(from, env);
    plan.toCodePage = DocumentCodePage(to, env);
    if (!quiet) {
        // An empty document still gets a question while it has undo actions; without them it gets
        // none.
        if (documentLength > 0) {
            plan.questionId = QuestionSwitchAnsi;
            plan.questionKey = "MsgConv1";
        } else if (undoActionCount > 0) {
            plan.questionId = QuestionSwitchAnsiEmpty;
            plan.questionKey = "MsgConv2";
        }
    }
    return plan;
}

DocumentConversion ConvertDocumentText(std::string_view text, unsigned fromCodePage, unsigned toCodePage,
                                       const EncodingEnvironment &env, std::uint64_t limit) {
    DocumentConversion result;
    // Counts input bytes and comes first, so even a text that needs no conversion is refused above
    // the limit.
    if (text.size() > limit) {
        result.status = DocumentConversion::Status::TooLarge;
        return result;
    }
    // Compared before 0 is resolved: 0 and the number equal to ansiCodePage still go through
    // UTF-16.
    if (text.empty() || fromCodePage == toCodePage) {
        result.status = DocumentConversion::Status::Converted;
        result.text = std::string(text);
        return result;
    }
    if (!env.services)
        return result;
    const unsigned from = fromCodePage == 0 ? env.ansiCodePage : fromCodePage;
    const unsigned to = toCodePage == 0 ? env.ansiCodePage : toCodePage;
    // Malformed UTF-8 ends the conversion, while other code pages are read leniently.
    std::optional<std::u16string> units =
        from == CodePages::Utf8 ? Utf8ToUtf16(text) : env.services->ToUtf16(from, text, false);
    if (!units)
        return result;
    if (to == CodePages::Utf8) {
        std::optional<std::string> utf8 = Utf16ToUtf8(*units);
        if (!utf8)
            return result;
        result.text = std::move(*utf8);
    } else {
        std::optional<EncodedBytes> bytes = env.services->FromUtf16(to, *units);
        if (!bytes)
            return result;
        result.text = std::move(bytes->bytes);
    }
    result.status = DocumentConversion::Status::Converted;
    return result;
}

} // namespace Korvelin::App
