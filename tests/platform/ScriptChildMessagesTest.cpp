// The pipe messages between the program and its script evaluation child:
// every outcome and the byte telling the start come back as they were sent,
// and a reply cut short, padded or naming an unknown kind is refused rather
// than read past its end.
#include "platform/ScriptChildMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using namespace Tessera::Platform;
using Kind = ScriptOutcome::Kind;

TEST(ScriptChildMessages, RequestsAndOutcomesComeBackAsSent) {
    for (const std::u16string_view text :
         {std::u16string_view(u""), std::u16string_view(u"with(Math){\nPI}\u00e9\U0001F600")})
        EXPECT_EQ(DecodeScriptRequest(EncodeScriptRequest(text)), std::u16string(text));
    EXPECT_FALSE(DecodeScriptRequest(std::string("abc")));

    const ScriptOutcome outcomes[] = {
        {.kind = Kind::Value, .value = u"1,2,3", .error = {}},
        {.kind = Kind::Value, .value = u"", .error = {}},
        {.kind = Kind::Error, .value = u"", .error = {.description = u"Expected ')'", .line = 2, .column = 7}},
        {.kind = Kind::TimedOut, .value = u"", .error = {}},
        {.kind = Kind::Unavailable, .value = u"", .error = {}},
    };
    for (const ScriptOutcome &sent : outcomes) {
        const std::optional<ScriptOutcome> received = DecodeScriptOutcome(EncodeScriptOutcome(sent));
        ASSERT_TRUE(received);
        EXPECT_EQ(received->kind, sent.kind);
        EXPECT_EQ(received->value, sent.value);
        EXPECT_EQ(received->error.description, sent.error.description);
        EXPECT_EQ(received->error.line, sent.error.line);
        EXPECT_EQ(received->error.column, sent.error.column);
    }
}

TEST(ScriptChildMessages, TheStartIsToldInOneByteAndNoOtherByteIsTakenForIt) {
    for (const bool started : {true, false})
        EXPECT_EQ(DecodeScriptStart(EncodeScriptStart(started)), started);
    EXPECT_NE(EncodeScriptStart(true), EncodeScriptStart(false));
    // A reply that skipped the byte opens with an outcome's kind: never taken for one.
    for (const Kind kind : {Kind::Value, Kind::Error, Kind::Unavailable, Kind::TimedOut})
        EXPECT_FALSE(DecodeScriptStart(EncodeScriptOutcome({.kind = kind, .value = u"", .error = {}})[0]));
}

TEST(ScriptChildMessages, RepliesThatDoNotAddUpAreRefused) {
    const std::string reply = EncodeScriptOutcome(
        {.kind = Kind::Error, .value = u"v", .error = {.description = u"bad", .line = 1, .column = 0}});
    EXPECT_FALSE(DecodeScriptOutcome(""));
    EXPECT_FALSE(DecodeScriptOutcome(reply.substr(0, 8)));                // a header cut short
    EXPECT_FALSE(DecodeScriptOutcome(reply.substr(0, reply.size() - 1))); // a text cut short
    EXPECT_FALSE(DecodeScriptOutcome(reply + "xy"));                      // more than the lengths name
    std::string unknownKind = reply;
    unknownKind[0] = 9;
    EXPECT_FALSE(DecodeScriptOutcome(unknownKind));
    // Lengths whose units (or bytes) add up to a multiple of 2^32: a 32-bit
    // sum wraps to the nothing that follows the header.
    for (const auto [valueUnits, descriptionUnits] :
         {std::pair<std::uint32_t, std::uint32_t>{0x80000000u, 0u}, {0x80000000u, 0x80000000u}, {0xFFFFFFFFu, 1u}}) {
        std::string header = EncodeScriptOutcome({.kind = Kind::Value, .value = u"", .error = {}});
        std::memcpy(header.data() + 12, &valueUnits, sizeof valueUnits);
        std::memcpy(header.data() + 16, &descriptionUnits, sizeof descriptionUnits);
        EXPECT_FALSE(DecodeScriptOutcome(header)) << valueUnits << " + " << descriptionUnits;
    }
}

} // namespace
