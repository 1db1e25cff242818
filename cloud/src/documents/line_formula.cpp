/*
 * Evaluates the arithmetic formulas of line columns over fixed-point numbers. The text is
 * tokenized, put into postfix order by the shunting-yard method, then run on a stack, with {field}
 * tokens resolved through a callback. Exact holds a value times 10^9 in a 128-bit integer.
 * Operations round half away from zero and saturate at the bound instead of failing.
 */
#include "cloud/documents/line_formula.hpp"

#include <cctype>
#include <string>
#include <vector>

namespace cloud::documents {
namespace {

// Beyond 10^15 a figure is no price or quantity; results saturate there
// instead of wrapping.
constexpr __int128 limit = static_cast<__int128>(1'000'000'000'000'000LL) * 1'000'000'000LL;

// limit is 10^24 units, that is 10^15 at nine decimals.
__int128 clamp(__int128 value) { return value > limit ? limit : value < -limit ? -limit : value; }

__int128 saturated_product(__int128 a, __int128 b) {
    __int128 product = 0;
    // On overflow, the sign of the true product picks which bound is returned.
    if (__builtin_mul_overflow(a, b, &product)) return (a < 0) == (b < 0) ? limit : -limit;
    return clamp(product);
}

// Rounds half away from zero for either sign: 7/2 gives 4 and -7/2 gives -4. A negative divisor is
// first moved onto the numerator. Every caller here passes a nonzero divisor.
__int128 rounded_quotient(__int128 numerator, __int128 divisor) {
    if (divisor < 0) numerator = -numerator, divisor = -divisor;
    const __int128 half = divisor / 2;
    return numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
}

enum class TokenKind { number, variable, op, open, close };
// Number tokens use value, variable tokens use name and operator tokens use op; the other members
// stay empty.
struct Token {
    TokenKind kind;
    Exact value{};
    std::string name{};
    char op = 0;
};

// Only called for operator tokens; *, / and % bind tighter than + and -.
int precedence(char op) { return op == '+' || op == '-' ? 1 : 2; }

// Numbers ("12", "12.", "12.5"), the five operators, parentheses and {field};
// everything else is skipped, as the client skips it.
std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end < text.size() && text[end] == '.') {
                ++end;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            }
            tokens.push_back({TokenKind::number, parse_exact(text.substr(i, end - i)).value_or(Exact{})});
            i = end;
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '%') {
            // There is no unary minus: "-5" becomes an operator and a number, which evaluate
            // refuses for lacking operands.
            tokens.push_back({TokenKind::op, {}, {}, c});
            ++i;
        } else if (c == '(' || c == ')') {
            tokens.push_back({c == '(' ? TokenKind::open : TokenKind::close});
            ++i;
        } else if (c == '{') {
            const auto close = text.find('}', i + 1);
            // An unclosed or empty brace is dropped on its own and scanning resumes after it, so
            // the letters of "{abc" are then skipped one by one.
            if (close == std::string_view::npos || close == i + 1) {
                ++i;
                continue;
            }
            tokens.push_back({TokenKind::variable, {}, std::string{text.substr(i + 1, close - i - 1)}});
            i = close + 1;
        } else {
            ++i;
        }
    }
    return tokens;
}

// Operators of equal precedence are popped before the new one is pushed, so they associate left:
// "8-3-2" becomes 8 3 - 2 - and yields 3.
Result<std::vector<Token>> postfix(const std::vector<Token>& tokens) {
    const Refusal invalid{"INVALID_EXPRESSION", "Invalid expression"};
    std::vector<Token> output;
    std::vector<Token> stack;
    for (const auto& token : tokens) {
        if (token.kind == TokenKind::number || token.kind == TokenKind::variable) {
            output.push_back(token);
        } else if (token.kind == TokenKind::open) {
            stack.push_back(token);
        } else if (token.kind == TokenKind::close) {
            while (!stack.empty() && stack.back().kind != TokenKind::open) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            // A close without a matching open refuses.
            if (stack.empty()) return invalid;
            stack.pop_back();
        } else {
            while (!stack.empty() && stack.back().kind == TokenKind::op && precedence(stack.back().op) >= precedence(token.op)) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(token);
        }
    }
    while (!stack.empty()) {
        if (stack.back().kind == TokenKind::open) return invalid;
        output.push_back(stack.back());
        stack.pop_back();
    }
    return output;
}

Exact apply(char op, Exact left, Exact right) {
    switch (op) {
        case '+': return plus(left, right);
        case '-': return minus(left, right);
        case '*': return times(left, right);
        case '/': return divided(left, right);
        default: return remainder(left, right);
    }
}

}  // namespace

Exact Exact::rounded(int places) const {
    __int128 step = 1;
    // The step is 10^(9 - places), or 1 for 9 places and more. For example, rounded(2) of 1.235
    // divides 1235000000 by 10^7, rounds 123.5 to 124 and gives 1.24.
    for (int i = places; i < 9; ++i) step *= 10;
    return {rounded_quotient(units, step) * step};
}

std::optional<Exact> parse_exact(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    __int128 digits = 0;
    int exponent = 0;  // power of ten applied to `digits`
    bool any = false;
    bool point = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            any = true;
            // Once digits reach limit, further integer digits only raise the exponent and further
            // fraction digits are dropped.
            if (digits < limit) {
                digits = digits * 10 + (c - '0');
                if (point) --exponent;
            } else if (!point) {
                ++exponent;
            }
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    // Anything after the digits must be an exponent such as "e-3"; "1.2.3" and "12abc" are
    // refused.
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        const std::string power{text.substr(i + 1)};
        if (power.empty()) return std::nullopt;
        try {
            std::size_t used = 0;
            exponent += std::stoi(power, &used);
            // The text is refused if anything follows the exponent digits, or if the exponent is
            // out of int range (through the caught exception).
            if (used != power.size()) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    }
    // Moves to units of 10^-9: "12.5" has digits 125 and exponent -1, which becomes 8, so the
    // units are 125·10^8.
    exponent += 9;
    for (; exponent > 0 && digits < limit; --exponent) digits *= 10;
    __int128 divisor = 1;
    for (; exponent < 0 && divisor < limit; ++exponent) divisor *= 10;
    // If the divisor reaches limit while the exponent is still negative, the value is too small to
    // hold and becomes 0.
    const __int128 units = clamp(exponent < 0 ? 0 : rounded_quotient(digits, divisor));
    return Exact{negative ? -units : units};
}

Exact exact_of(const nlohmann::json& value) {
    if (value.is_boolean()) return Exact::whole(value.get<bool>() ? 1 : 0);
    // Numbers go through their JSON text so they parse the same way as strings; unreadable text,
    // null, arrays and objects give 0.
    if (value.is_number()) return parse_exact(value.dump()).value_or(Exact{});
    if (value.is_string()) return parse_exact(value.get_ref<const std::string&>()).value_or(Exact{});
    return {};
}

Exact plus(Exact a, Exact b) { return {clamp(a.units + b.units)}; }
Exact minus(Exact a, Exact b) { return {clamp(a.units - b.units)}; }
Exact times(Exact a, Exact b) {
    // Each factor is split so that no partial product leaves 128 bits.
    const __int128 whole = b.units / Exact::scale;
    const __int128 part = b.units % Exact::scale;
    // With b split as whole·10^9 + part, a·b/10^9 is a·whole plus a·part/10^9. Since part is below
    // 10^9 and a is at most 10^24, a·part stays under 10^33.
    return {clamp(saturated_product(a.units, whole) + rounded_quotient(a.units * part, Exact::scale))};
}
Exact divided(Exact a, Exact b) {
    // Dividing by zero returns the dividend, so a formula never fails on a zero field.
    if (b.units == 0) return a;
    return {clamp(rounded_quotient(a.units * Exact::scale, b.units))};
}
// A zero divisor is taken as 1, so x % 0 keeps the fractional part of x; as with C++ %, the sign
// follows the dividend.
Exact remainder(Exact a, Exact b) { return {a.units % (b.units == 0 ? Exact::scale : b.units)}; }

Result<Exact> evaluate(std::string_view expression, const nlohmann::json& line) {
    return evaluate(expression,
                    [&](const std::string& name) { return line.is_object() && line.contains(name) ? exact_of(line[name]) : Exact{}; });
}

Result<Exact> evaluate(std::string_view expression, const std::function<Exact(const std::string&)>& field) {
    auto order = postfix(tokenize(expression));
    if (!order) return order.refusal();
    std::vector<Exact> stack;
    for (const auto& token : *order) {
        if (token.kind == TokenKind::number) {
            stack.push_back(token.value);
        } else if (token.kind == TokenKind::variable) {
            stack.push_back(field(token.name));
        } else {
            if (stack.size() < 2) return Refusal{"INVALID_EXPRESSION", "Insufficient operands"};
            const Exact right = stack.back();
            stack.pop_back();
            const Exact left = stack.back();
            stack.pop_back();
            stack.push_back(apply(token.op, left, right));
        }
    }
    // An empty expression, or one with spare operands such as "2 3", doesn't leave exactly one
    // value and refuses.
    if (stack.size() != 1) return Refusal{"INVALID_EXPRESSION", "Invalid expression"};
    return stack.front();
}

}  // namespace cloud::documents
