// Message boxes built from the string table, as the editing commands ask the
// shell for them: the shell formats the text, shows the box and answers with
// the button pressed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// Message-box flags and answers, with the values of the platform's boxes.
namespace MessageFlags {
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned Warning = 0x30;
inline constexpr unsigned Information = 0x40;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned SecondButtonDefault = 0x100;
} // namespace MessageFlags
namespace MessageAnswer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
} // namespace MessageAnswer

// The texts that fill the "%s" of a string in order.
using MessageArguments = std::span<const std::u16string_view>;

class ShellMessages {
public:
    virtual ~ShellMessages() = default;
    // Shows the string's message; returns the button pressed.
    virtual int Show(unsigned flags, unsigned id, MessageArguments arguments = {}) = 0;
    // A message the user may turn off under its key; a turned-off message
    // answers OK at once.
    virtual int ShowSuppressible(unsigned flags, std::u16string_view key, unsigned id,
                                 MessageArguments arguments = {}) = 0;
    // The number as the user's locale groups its digits ("1,234").
    virtual std::u16string GroupedNumber(std::int64_t value) = 0;
    // A size in bytes as the system writes sizes ("1.99 GB").
    virtual std::u16string ByteSize(std::int64_t bytes) = 0;
};

} // namespace Korvelin::Commands
