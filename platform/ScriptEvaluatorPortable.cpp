// The evaluator of systems without a script engine: expression statements
// separated by ';', a with(Math){...} block, numbers, strings, array
// literals, + - * / % and unary signs, parentheses, the Math constants and
// functions (bare inside the block, else as Math.name) and undefined.
// Anything else is a syntax error at its place; the value of the last
// statement is the result, written as the language writes its values.
#include "platform/ScriptEvaluator.h"

#include "base/text/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Tessera::Platform {

namespace {

// The value of an empty program and of the word undefined. It reads as empty text in ValueText and
// as NaN in ValueNumber.
struct Undefined {};
// Declared ahead because Value and ArrayValue refer to each other. A shared_ptr may point to a
// type that is not complete yet, while the variant could not hold the struct itself here.
struct ArrayValue;
using Value = std::variant<Undefined, double, std::u16string, std::shared_ptr<ArrayValue>>;
struct ArrayValue {
    std::vector<Value> items;
};

// Thrown to the evaluator's entry with the place of the fault.
struct ScriptFault {
    std::u16string description;
    // Counted in UTF-16 units from the start of the whole text. EvaluateExpression turns it into a
    // line and column.
    std::size_t offset;
};

// Converts char by char, which is right for ASCII only. NumberText passes nothing but digits,
// signs, a point, an 'e' and fixed words.
std::u16string Widen(std::string_view text) {
    return {text.begin(), text.end()};
}

// The shortest text that reads back as the number, in the language's layout:
// plain digits from 1e-6 up to 1e21, an exponent outside.
std::u16string NumberText(double number) {
    if (std::isnan(number))
        return u"NaN";
    if (std::isinf(number))
        return number < 0 ? u"-Infinity" : u"Infinity";
    // Negative zero compares equal to 0 as well, so it is written without a sign.
    if (number == 0)
        return u"0";
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number), std::chars_format::scientific);
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    // A single digit such as "5e+00" has no point to remove; "1.5e+03" leaves the digits "15".
    if (digits.size() > 1)
        digits.erase(1, 1); // the point
    const int k = static_cast<int>(digits.size());
    // k counts the digits and n tells how many of them stand before the point. Digits 15 with n =
    // 4 give 1500, 12345 with n = 4 give 1234.5, 15 with n = -3 give 0.00015, and 15 with n = -6
    // give 1.5e-7.
    const int n = Internal::ParseDecimal(std::string_view(text).substr(e + 1)).value_or(0) + 1;
    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The branch above took k <= n, so at least one digit is left to follow the point.
        out = digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    return Widen((number < 0 ? "-" : "") + out);
}

// Arrays are joined with commas at every depth, so [1,[2,3]] becomes "1,2,3", and an undefined
// item leaves its place empty. The recursion ends because an array is filled only while its
// literal is parsed and so can't contain itself.
std::u16string ValueText(const Value &value) {
    if (std::holds_alternative<Undefined>(value))
        return {};
    if (const double *number = std::get_if<double>(&value))
        return NumberText(*number);
    if (const std::u16string *text = std::get_if<std::u16string>(&value))
        return *text;
    std::u16string joined;
    const auto &items = std::get<std::shared_ptr<ArrayValue>>(value)->items;
    for (std::size_t i = 0; i < items.size(); i++) {
        if (i)
            joined += u',';
        joined += ValueText(items[i]);
    }
    return joined;
}

// Arrays go through their text first: [] becomes "" and counts as 0, ["5"] counts as 5, and [1,2]
// is NaN because the comma stops the conversion before the end.
double ValueNumber(const Value &value) {
    if (const double *number = std::get_if<double>(&value))
        return *number;
    if (std::holds_alternative<Undefined>(value))
        return NAN;
    const std::u16string text = ValueText(value);
    std::string narrow;
    for (const char16_t unit : text) {
        if (unit > 0x7F)
            return NAN;
        if (unit != u' ' && unit != u'\t')
            narrow += static_cast<char>(unit);
    }
    if (narrow.empty())
        return 0;
    double number = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), number);
    // The whole text must be used up, so "12px" is NaN rather than 12.
    return error == std::errc() && end == narrow.data() + narrow.size() ? number : NAN;
}

struct MathConstant {
    std::u16string_view name;
    double value;
};
constexpr MathConstant MathConstants[] = {
    {u"E", 2.718281828459045},        {u"LN10", 2.302585092994046},   {u"LN2", 0.6931471805599453},
    {u"LOG10E", 0.4342944819032518},  {u"LOG2E", 1.4426950408889634}, {u"PI", 3.141592653589793},
    {u"SQRT1_2", 0.7071067811865476}, {u"SQRT2", 1.4142135623730951},
};

using UnaryFunction = double (*)(double);
struct MathFunction {
    std::u16string_view name;
    UnaryFunction unary;
};
// The lambdas are needed because the std functions are overloaded and have no single address to
// store. round is floor(x + 0.5), so halves go up: -2.5 gives -2, where std::round would give -3.
constexpr MathFunction MathFunctions[] = {
    {u"abs", [](double x) { return std::fabs(x); }},  {u"acos", [](double x) { return std::acos(x); }},
    {u"asin", [](double x) { return std::asin(x); }}, {u"atan", [](double x) { return std::atan(x); }},
    {u"ceil", [](double x) { return std::ceil(x); }}, {u"cos", [](double x) { return std::cos(x); }},
    {u"exp", [](double x) { return std::exp(x); }},   {u"floor", [](double x) { return std::floor(x); }},
    {u"log", [](double x) { return std::log(x); }},   {u"round", [](double x) { return std::floor(x + 0.5); }},
    {u"sin", [](double x) { return std::sin(x); }},   {u"sqrt", [](double x) { return std::sqrt(x); }},
    {u"tan", [](double x) { return std::tan(x); }},
};
// A recursive descent parser that computes values as it reads and builds no tree. Statement calls
// Expression, then Term, Unary and Primary, each binding tighter than the one before; Primary goes
// back to Expression for brackets and arguments. Faults leave by exception, so an object serves
// one run of Program.
class Evaluator {
public:
    explicit Evaluator(std::u16string_view text) : text(text) {}

    Value Program() {
        Value last;
        SkipBlanks();
        // Each pass uses up at least one unit or throws, so the loop ends. A stray '}' is left in
        // place by the statement before it and becomes a syntax error on the next pass.
        while (position < text.size()) {
            last = Statement();
            SkipBlanks();
        }
        return last;
    }

private:
    Value Statement() {
        if (AtWord(u"with")) {
            // AtWord has already skipped the blanks, so position stands on the 'w' and these four
            // units are the word itself.
            position += 4;
            Expect(u'(');
            const std::size_t at = position;
            if (Identifier() != u"Math")
                throw ScriptFault{u"Syntax error", at};
            Expect(u')');
            Expect(u'{');
            // The former setting is kept so that the end of an inner block doesn't switch off the
            // names of the block around it. A fault skips the restoring, which does no harm as the
            // evaluator is then dropped.
            const bool outer = withMath;
            withMath = true;
            Value last;
            while (!Accept(u'}')) {
                // Accept has skipped the blanks, so this is the true end of the text, and the
                // missing brace is named instead of a plain syntax error from Primary.
                if (position >= text.size())
                    throw ScriptFault{u"Expected '}'", position};
                last = Statement();
            }
            withMath = outer;
            return last;
        }
        if (Accept(u';'))
            return Undefined{};
        Value value = Expression();
        SkipBlanks();
        // A statement may end at a line break, a ';', the end of the text or a '}' that is left
        // for the block. So "1 2" is a fault at the 2, while "1", a line break and "2" give 2. A
        // line break before an operator doesn't end it, because Expression has already looked past
        // the blanks.
        if (!LineBreakBefore() && !Accept(u';') && position < text.size() && text[position] != u'}')
            throw ScriptFault{u"Expected ';'", position};
        return value;
    }

    // Works from left to right, so 10-3-2 is 5. Each '+' decides by its own two operands whether
    // to join or add: 1+2+"3" is "33", but "1"+2+3 is "123". A comma is not an operator here and
    // is left to array literals and argument lists.
    Value Expression() {
        Value left = Term();
        for (;;) {
            if (Accept(u'+')) {
                const Value right = Term();
                if (IsText(left) || IsText(right))
                    left = ValueText(left) + ValueText(right);
                else
                    left = ValueNumber(left) + ValueNumber(right);
            } else if (Accept(u'-')) {
                left = ValueNumber(left) - ValueNumber(Term());
            } else {
                return left;
            }
        }
    }

    Value Term() {
        Value left = Unary();
        for (;;) {
            if (Accept(u'*'))
                left = ValueNumber(left) * ValueNumber(Unary());
            else if (Accept(u'/'))
                left = ValueNumber(left) / ValueNumber(Unary());
            else if (Accept(u'%'))
                left = std::fmod(ValueNumber(left), ValueNumber(Unary()));
            else
                return left;
        }
    }

    // Calls itself so that signs can be stacked, and is called for each operand of Term, so 2*-3
    // is accepted. Either sign turns its operand into a number: +"5"+1 is 6, not "51".
    Value Unary() {
        if (Accept(u'-'))
            return -ValueNumber(Unary());
        if (Accept(u'+'))
            return ValueNumber(Unary());
        return Primary();
    }

    Value Primary() {
        SkipBlanks();
        // Taken after the blanks, so that a fault points at the offending unit itself.
        const std::size_t at = position;
        if (position >= text.size())
            throw ScriptFault{u"Syntax error", at};
        const char16_t c = text[position];
        if (c == u'(') {
            position++;
            Value inner = Expression();
            Expect(u')');
            return inner;
        }
        if (c == u'[') {
            position++;
            auto array = std::make_shared<ArrayValue>();
            // The empty literal is handled first because the loop needs an expression before and
            // after each comma; "[1,]" and "[1,,2]" are syntax errors.
            if (!Accept(u']')) {
                do
                    array->items.push_back(Expression());
                while (Accept(u','));
                Expect(u']');
            }
            return array;
        }
        if (c == u'"' || c == u'\'')
            return StringLiteral();
        if ((c >= u'0' && c <= u'9') || c == u'.')
            return NumberLiteral();
        if (IsIdentifierStart(c))
            return Name();
        throw ScriptFault{u"Syntax error", at};
    }

    // Looks a name up among the constants first, since these take no parentheses, and treats what
    // remains as a call. Arguments are evaluated before the function is looked up, so a fault
    // inside them is reported ahead of an unknown function.
    Value Name() {
        const std::size_t at = position;
        std::u16string name = Identifier();
        if (name == u"undefined")
            return Undefined{};
        // The prefix is accepted inside a with block too. Math without a point is treated like any
        // other bare name.
        if (name == u"Math" && Accept(u'.')) {
            name = Identifier();
        } else if (!withMath) {
            throw ScriptFault{u"'" + name + u"' is undefined", at};
        }
        for (const MathConstant &constant : MathConstants) {
            if (constant.name == name)
                return constant.value;
        }
        std::vector<double> arguments;
        Expect(u'(');
        if (!Accept(u')')) {
            do
                arguments.push_back(ValueNumber(Expression()));
            while (Accept(u','));
            Expect(u')');
        }
        // A missing argument counts as NaN, so abs() is NaN. Surplus arguments are evaluated and
        // then ignored.
        const double first = arguments.empty() ? NAN : arguments[0];
        for (const MathFunction &function : MathFunctions) {
            if (function.name == name)
                return function.unary(first);
        }
        if (name == u"pow" || name == u"atan2") {
            const double second = arguments.size() > 1 ? arguments[1] : NAN;
            return name == u"pow" ? std::pow(first, second) : std::atan2(first, second);
        }
        if (name == u"max" || name == u"min") {
            // The starting value is also the result without arguments: max() is -Infinity and
            // min() is Infinity.
            double result = name == u"max" ? -INFINITY : INFINITY;
            for (const double argument : arguments) {
                // fmax and fmin pass over a NaN and return the other operand, so it has to be
                // caught here for the result to be NaN.
                if (std::isnan(argument))
                    return NAN;
                result = name == u"max" ? std::fmax(result, argument) : std::fmin(result, argument);
            }
            return result;
        }
        throw ScriptFault{u"Object doesn't support this property or method", at};
    }

    Value NumberLiteral() {
        const std::size_t start = position;
        std::string narrow;
        if (text.substr(position, 2) == u"0x" || text.substr(position, 2) == u"0X") {
            position += 2;
            while (position < text.size() && IsHexDigit(text[position]))
                narrow += static_cast<char>(text[position++]);
            if (narrow.empty())
                throw ScriptFault{u"Invalid character", start};
            return static_cast<double>(std::strtoull(narrow.c_str(), nullptr, 16));
        }
        while (position < text.size()) {
            const char16_t c = text[position];
            // A sign belongs to the literal only right after the exponent letter: "1e-5" is one
            // number, while "1-5" stops at the '-' and leaves it to Expression.
            const bool sign =
                (c == u'+' || c == u'-') && !narrow.empty() && (narrow.back() == 'e' || narrow.back() == 'E');
            if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || sign))
                break;
            narrow += static_cast<char>(c);
            position++;
        }
        double number = 0;
        const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), number);
        // The loop above gathers units loosely and this check rejects what isn't one number:
        // "1.2.3" and "1e" are not used up, and "2PI" has a letter straight after the digits.
        if (error != std::errc() || end != narrow.data() + narrow.size() ||
            (position < text.size() && IsIdentifierStart(text[position])))
            throw ScriptFault{u"Invalid character", start};
        return number;
    }

    Value StringLiteral() {
        const std::size_t start = position;
        const char16_t quote = text[position++];
        std::u16string value;
        while (position < text.size() && text[position] != quote) {
            if (text[position] == u'\n' || text[position] == u'\r')
                break;
            // Steps over the backslash so that the unit after it is taken as text; an escaped
            // quote thus doesn't end the string. The bound keeps position within the text.
            if (text[position] == u'\\' && position + 1 < text.size())
                position++;
            value += text[position++];
        }
        // The loop also stops at a line break and at the end of the text; only the matching quote
        // is a proper end. The fault is placed at the opening quote.
        if (position >= text.size() || text[position] != quote)
            throw ScriptFault{u"Unterminated string constant", start};
        position++;
        return value;
    }

    std::u16string Identifier() {
        SkipBlanks();
        const std::size_t start = position;
        while (position < text.size() &&
               (IsIdentifierStart(text[position]) || (text[position] >= u'0' && text[position] <= u'9')))
            position++;
        if (position == start)
            throw ScriptFault{u"Expected identifier", start};
        return std::u16string(text.substr(start, position - start));
    }

    static bool IsIdentifierStart(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$';
    }
    static bool IsHexDigit(char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }
    // True for strings and arrays, the two kinds that make '+' join text.
    static bool IsText(const Value &value) {
        return !std::holds_alternative<double>(value) && !std::holds_alternative<Undefined>(value);
    }

    // Skips blanks but doesn't consume the word. The unit after it must not continue a name, so
    // "without" is not taken for "with".
    bool AtWord(std::u16string_view word) {
        SkipBlanks();
        return text.substr(position, word.size()) == word &&
               (position + word.size() >= text.size() || !IsIdentifierStart(text[position + word.size()]));
    }

    static bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

    void SkipBlanks() {
        while (position < text.size() && IsBlank(text[position]))
            position++;
    }

    // Whether the blanks just skipped hold a line break, which ends a statement.
    bool LineBreakBefore() const {
        // Looks backwards because Accept skips blanks even when it finds nothing, so the line
        // break has usually been passed by the time a statement checks for it.
        for (std::size_t at = position; at > 0 && IsBlank(text[at - 1]); at--) {
            if (text[at - 1] == u'\n' || text[at - 1] == u'\r')
                return true;
        }
        return false;
    }

    // Moves past the blanks in either case, but past the unit only when it matches. Callers can
    // therefore try one unit after another and read position as the next unit that isn't blank.
    bool Accept(char16_t c) {
        SkipBlanks();
        if (position < text.size() && text[position] == c) {
            position++;
            return true;
        }
        return false;
    }

    void Expect(char16_t c) {
        if (!Accept(c))
            throw ScriptFault{u"Expected '" + std::u16string(1, c) + u"'", position};
    }

    // Only a view: the caller's text must outlive the evaluator, as it does within
    // EvaluateExpression.
    std::u16string_view text;
    // Never goes beyond text.size(), which the substr calls rely on, as they throw when started
    // past the end.
    std::size_t position = 0;
    // Whether the Math names may be used bare; set while a with block is being read.
    bool withMath = false;
};

class PortableScriptEvaluator final : public ScriptEvaluator {
public:
    ScriptOutcome EvaluateExpression(std::u16string_view text) override {
        ScriptOutcome outcome;
        try {
            Evaluator evaluator(text);
            // The text is made before the kind is set, so a fault can't leave an outcome marked as
            // a value. An empty program gives an empty value, not an error.
            outcome.value = ValueText(evaluator.Program());
            outcome.kind = ScriptOutcome::Kind::Value;
        } catch (const ScriptFault &fault) {
            outcome.kind = ScriptOutcome::Kind::Error;
            outcome.error.description = fault.description;
            const std::size_t offset = std::min(fault.offset, text.size());
            std::size_t lineStart = 0;
            for (std::size_t i = 0; i < offset; i++) {
                // CR LF, CR and LF each end a line.
                if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
                    outcome.error.line++;
                    lineStart = i + 1;
                }
            }
            outcome.error.column = static_cast<long>(offset - lineStart);
        }
        return outcome;
    }
};

} // namespace

// Created at the first call and shared by all callers. It has no fields, and each evaluation makes
// its own Evaluator, so calls don't affect one another.
ScriptEvaluator &SystemScriptEvaluator() {
    static PortableScriptEvaluator evaluator;
    return evaluator;
}

// Our own evaluator always ends, so it runs in this process.
ScriptEvaluator &IsolatedScriptEvaluator() {
    return SystemScriptEvaluator();
}

// No child process is used here, so the arguments are not looked at and the program's entry always
// carries on as usual.
std::optional<int> ServeScriptEvaluationChild(std::u16string_view) {
    return std::nullopt;
}

} // namespace Tessera::Platform
