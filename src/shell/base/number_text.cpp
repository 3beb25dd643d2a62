#include "shell/base/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "shell/base/blanks.h"

namespace {

// A magnitude as decimal digits: value = 0.d1d2d3... x 10^pointPos.
struct Decimal {
    std::string digits;  // no leading zero; empty for zero
    int pointPos = 0;
};

// The digits of printf's "%e" form, trailing zeros dropped.
Decimal scientificDigits(std::string_view text) {
    std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    d.pointPos = std::atoi(text.data() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounded to `significant` digits, trailing zeros dropped.
Decimal significantDigits(double magnitude, int significant) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    return scientificDigits(buf);
}

// The correctly rounded digits of this length, when they read back as
// `magnitude`.
bool readsBack(double magnitude, int significant, char (&buf)[64]) {
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    return std::strtod(buf, nullptr) == magnitude;
}

// The shortest correctly rounded digits that read back as the same double:
// what to_chars gives (its floating-point half would bring in the whole
// maths library) but where 16 digits read back only when rounded the other
// way, as at some powers of two such as 2^-24, which then get 17. Two
// decimals of at most 15 digits never read as the same normal double, so the
// 15 correctly rounded digits, trailing zeros dropped, are the shortest
// whenever they read back; failing that, 16 when they do, else 17. Below the
// normal range every length is tried in turn.
Decimal shortestDigits(double magnitude) {
    if (magnitude == 0) return {};
    char buf[64];
    constexpr int MostDigits = std::numeric_limits<double>::max_digits10;
    int first = magnitude < std::numeric_limits<double>::min() ? 1 : 15;
    for (int significant = first; significant < MostDigits; ++significant)
        if (readsBack(magnitude, significant, buf)) return scientificDigits(buf);
    return significantDigits(magnitude, MostDigits);
}

// Beyond the precision's digit positions a number is written as a mantissa
// and an exponent: "E" for single, "D" for double precision ("1E+07", "1.5D-20").
std::string exponentForm(const Decimal& d, Precision precision) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    int exponent = d.pointPos - 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%c%02d", precision == Precision::Single ? 'E' : 'D',
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + buf;
}

std::string fixedForm(const Decimal& d) {
    if (d.pointPos <= 0)
        return "." + std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
    const auto point = static_cast<std::size_t>(d.pointPos);
    if (d.digits.size() <= point) return d.digits + std::string(point - d.digits.size(), '0');
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

// Rounds the digits to `decimals` places after the point, halves away from
// zero; answers the whole part and exactly `decimals` fraction digits.
std::pair<std::string, std::string> roundToPlaces(Decimal d, int decimals) {
    int keep = d.pointPos + decimals;  // digits that stay
    std::string kept;
    if (keep >= 0 && keep < static_cast<int>(d.digits.size())) {
        const auto keptCount = static_cast<std::size_t>(keep);
        kept = d.digits.substr(0, keptCount);
        if (d.digits[keptCount] >= '5') {
            // The carry runs left through the nines.
            std::size_t end = keptCount;
            while (end > 0 && kept[end - 1] == '9') kept[--end] = '0';
            if (end > 0) {
                ++kept[end - 1];
            } else {
                kept.insert(kept.begin(), '1');
                ++d.pointPos;
            }
        }
    } else if (keep >= 0) {
        kept = d.digits;
    }
    // Lay the kept digits out around the point: the digit `pos` places from
    // the first kept one, or a 0 where none was kept.
    auto digitAt = [&kept](int pos) {
        return pos >= 0 && pos < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(pos)]
                                                               : '0';
    };
    std::string whole, fraction;
    for (int pos = 0; pos < d.pointPos; ++pos) whole += digitAt(pos);
    for (int i = 0; i < decimals; ++i) fraction += digitAt(d.pointPos + i);
    std::size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "" : whole.substr(firstDigit);
    return {whole, fraction};
}

struct Field {
    int whole = 0;     // "#" before the point
    int decimals = 0;  // "#" after the point
    bool point = false;
};

// A field starts at "#", or at "." followed by "#"; it holds at most one point.
bool fieldStartsAt(std::string_view pattern, std::size_t i) {
    if (pattern[i] == '#') return true;
    return pattern[i] == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#';
}

Field readField(std::string_view pattern, std::size_t& i) {
    Field f;
    while (i < pattern.size() && pattern[i] == '#') ++f.whole, ++i;
    if (i < pattern.size() && pattern[i] == '.') {
        f.point = true;
        ++i;
        while (i < pattern.size() && pattern[i] == '#') ++f.decimals, ++i;
    }
    return f;
}

std::string formatField(const Field& f, double value) {
    if (!std::isfinite(value)) value = 0;
    auto [whole, fraction] = roundToPlaces(shortestDigits(std::fabs(value)), f.decimals);
    bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    std::string sign = value < 0 && !zero ? "-" : "";
    std::string tail = f.point ? "." + fraction : "";

    std::string wholeText = whole.empty() && f.whole > 0 ? "0" : whole;
    int needed = static_cast<int>(sign.size() + wholeText.size());
    if (needed <= f.whole) return blanks(f.whole - needed) + sign + wholeText + tail;
    // A negative value below 1 gives up its "0" before it gives up the field.
    if (whole.empty() && !sign.empty() && f.whole == 1) return sign + tail;
    return "%" + sign + wholeText + tail;
}

}  // namespace

std::string numberText(double value, Precision precision) {
    std::string sign = value < 0 ? "-" : " ";
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return sign + "Inf";
    if (value == 0) return " 0";
    const int significant = precision == Precision::Single ? 7 : 16;
    Decimal d = significantDigits(std::fabs(value), significant);
    const int count = static_cast<int>(d.digits.size());
    bool tooLarge = d.pointPos > significant;
    bool tooSmall = d.pointPos <= 0 && count - d.pointPos > significant;
    if (tooLarge || tooSmall) return sign + exponentForm(d, precision);
    return sign + fixedForm(d);
}

std::string printedNumber(double value, Precision precision) {
    return numberText(value, precision) + " ";
}

double textToNumber(std::string_view text) {
    std::string accepted;
    bool anyDigit = false, point = false;
    for (char c : text) {
        if (c == ' ') continue;
        if ((c == '-' || c == '+') && accepted.empty()) {
            accepted += c;
        } else if (c >= '0' && c <= '9') {
            accepted += c;
            anyDigit = true;
        } else if (c == '.' && !point) {
            accepted += c;
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return 0;
    bool negative = accepted[0] == '-';
    std::string_view digits(accepted);
    if (accepted[0] == '-' || accepted[0] == '+') digits.remove_prefix(1);
    // Only digits and one point are left, so the C library reads them exactly
    // as from_chars would (whose floating-point half would bring in the whole
    // maths library); numbers keep the "C" locale's point.
    errno = 0;
    double magnitude = std::strtod(digits.data(), nullptr);
    if (errno == ERANGE && (magnitude == 0 || std::isinf(magnitude))) {
        // Too many digits before the point overflow; too many zeros after it underflow.
        std::string_view whole = digits.substr(0, digits.find('.'));
        bool large = whole.find_first_not_of('0') != std::string_view::npos;
        magnitude = large ? std::numeric_limits<double>::max() : 0;
    }
    if (magnitude == 0) return 0;
    return negative ? -magnitude : magnitude;
}

namespace {
// How many digits stand in `text` from `at` on; `at` moves past them.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
    std::size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from;
}

bool isDecimalForm(std::string_view text) {
    std::size_t at = text.rfind('-', 0) == 0 ? 1 : 0;
    std::size_t mantissa = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') mantissa += skipDigits(text, ++at);
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (skipDigits(text, at) == 0) return false;
    }
    return at == text.size();
}
}  // namespace

std::optional<double> decimalNumber(std::string_view text) {
    if (!isDecimalForm(text)) return std::nullopt;
    const std::string digits(text);
    errno = 0;
    double value = std::strtod(digits.c_str(), nullptr);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

std::int16_t roundToInt16(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 32767) return 32767;
    if (value <= -32768) return -32768;
    // Halves to the even neighbour, in integers: the program then needs no
    // maths library at all.
    auto whole = static_cast<int>(value);
    double fraction = value - whole;
    bool odd = whole % 2 != 0;
    if (fraction > 0.5 || (fraction == 0.5 && odd)) ++whole;
    if (fraction < -0.5 || (fraction == -0.5 && odd)) --whole;
    return static_cast<std::int16_t>(whole);
}

std::string formatNumbers(std::string_view pattern, std::initializer_list<double> values) {
    std::string out;
    auto next = values.begin();
    bool anyField = false;
    std::size_t i = 0;
    while (true) {
        if (i == pattern.size()) {
            // Values left over start the template again.
            if (!anyField || next == values.end()) break;
            i = 0;
        }
        if (!fieldStartsAt(pattern, i)) {
            out += pattern[i++];
            continue;
        }
        if (next == values.end()) break;
        anyField = true;
        Field f = readField(pattern, i);
        out += formatField(f, *next++);
    }
    return out;
}

std::string formatNumber(std::string_view pattern, double value) {
    return formatNumbers(pattern, {value});
}
