#include "XmlValues.h"
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "DesignLimits.h"
#include "InvalidArgument.h"

namespace XmlValues {

namespace {

// Pieces of text between separators, empty pieces skipped.
template <class F>
void ForEachPiece(const char* text, const char* separators, F f) {
    if (!text) return;
    const char* p = text;
    while (*p) {
        const size_t skip = std::strspn(p, separators);
        p += skip;
        if (!*p) break;
        const size_t len = std::strcspn(p, separators);
        f(std::string(p, len));
        p += len;
    }
}

double Atof(const std::string& s) {
    return std::atof(s.c_str());
}

// atoi without its undefined behaviour on out-of-range values: saturates.
int ReadAtoi(const char* text) {
    // strtoll itself stops at the long long limits, so the clamp below also covers texts of any
    // length.
    const long long v = std::strtoll(text, nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

}  // namespace

bool ReadBool(const char* text, bool fallback) {
    if (!text) return fallback;
    if (!std::strcmp(text, "true") || !std::strcmp(text, "TRUE")) return true;
    if (!std::strcmp(text, "false") || !std::strcmp(text, "FALSE")) return false;
    return fallback;
}

int ReadInt(const char* text, int fallback) {
    if (!text) return fallback;
    // Plain decimals (most values) directly; everything else as strtoll with base 0 reads it,
    // which is what scanf "%i" reads. Out-of-range values saturate.
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    // A leading 0 must not enter this path, because base 0 reads it as octal or hexadecimal: "010"
    // is 8. Blanks and a plus sign are left to strtoll too.
    if (*p >= '1' && *p <= '9') {
        long long v = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 10) v = v * 10 + (*p++ - '0'), ++digits;
        // Ten digits always fit a long long. An eleventh digit means the value was cut short, so
        // the text is read again by strtoll.
        if (!(*p >= '0' && *p <= '9')) {
            v = negative ? -v : v;
            if (v > INT_MAX) return INT_MAX;
            if (v < INT_MIN) return INT_MIN;
            return static_cast<int>(v);
        }
    }
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 0);
    // An end that has not moved means no digits were found, unlike a genuine 0.
    if (end == text) return fallback;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double ReadReal(const char* text, double fallback) {
    if (!text) return fallback;
    // scanf "%f" converts as strtof does.
    char* end = nullptr;
    // The detour through float loses digits on purpose of the format: "0.1" comes back as about
    // 0.100000001.
    const float v = std::strtof(text, &end);
    if (end == text) return fallback;
    return static_cast<double>(v);
}

std::vector<double> ReadNumberList(const char* text) {
    // Each piece between separators through atof; no number can run into a space or comma, so
    // strtod on the text itself reads exactly what atof reads on the piece.
    std::vector<double> values;
    if (!text) return values;
    const char* p = text;
    while (*p) {
        p += std::strspn(p, " ,");
        if (!*p) break;
        // A piece without a number still adds a 0, which keeps later values at their index;
        // "12mm,5" gives 12 and 5, as the skip below passes the unread rest.
        values.push_back(std::strtod(p, nullptr));
        p += std::strcspn(p, " ,");
    }
    return values;
}

std::vector<double> ReadNumbers(const char* text, size_t count, const char* what) {
    std::vector<double> values = ReadNumberList(text);
    if (values.size() < count)
        throw CInvalidArgument(std::string(what) + " needs " + std::to_string(count) + " numbers, has " +
                               std::to_string(values.size()));
    return values;
}

int TruncateToInt(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

void ReadPair(const char* text, int& first, int& second, const char* what) {
    // Only null or zero-length text means (0, 0); a text of blanks goes on to ReadNumbers and
    // raises.
    if (!text || !*text) {
        first = second = 0;
        return;
    }
    const std::vector<double> v = ReadNumbers(text, 2, what);
    // The cast drops the fraction towards zero: "3.9,-3.9" gives 3 and -3.
    first = TruncateToInt(v[0]);
    second = TruncateToInt(v[1]);
}

std::vector<RPoint> ReadPointList(const char* text, const char* what, size_t maxPoints) {
    size_t count = 0;
    // The first pass only counts, so the limit is checked before reserve asks for memory.
    ForEachPiece(text, " ", [&](const std::string&) { ++count; });
    DesignLimits::CheckCount(count, maxPoints, std::string("points of ") + what);
    std::vector<RPoint> points;
    points.reserve(count);
    ForEachPiece(text, " ", [&](const std::string& piece) {
        const size_t comma = piece.find(',');
        if (comma == std::string::npos)
            throw CInvalidArgument(std::string(what) + ": point \"" + piece.substr(0, 40) + "\" has no comma");
        // Anything after a second comma is dropped: "10,20,5" gives the point (10, 20).
        const size_t next = piece.find(',', comma + 1);
        const std::string x = piece.substr(0, comma);
        const std::string y = piece.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        points.push_back({Atof(x), Atof(y)});
    });
    return points;
}

SpecialGridCols ReadIntPairList(const char* text) {
    std::vector<int> values;
    ForEachPiece(text, " ,", [&](const std::string& piece) { values.push_back(ReadAtoi(piece.c_str())); });
    SpecialGridCols list;
    // Testing i + 1 keeps the pair inside the list, also when it is empty: 1, 2, 3 gives just (1,
    // 2).
    for (size_t i = 0; i + 1 < values.size(); i += 2) list.push_back({values[i], values[i + 1]});
    return list;
}

std::string WriteBool(bool v) {
    // ReadBool answers an empty text with its fallback, so false reads back as false only where
    // the fallback is false.
    return v ? "true" : "";
}

std::string WriteInt(long long v) {
    return std::to_string(v);
}

namespace {

// Numbers are written in their shortest form that reads back to the same value, without an
// exponent wherever that form stays short (every value a room can hold within its limits); only
// values far outside them (1e-300, 1e300) take the exponent form, which scanf "%f", atof and
// strtod read as well. A room read within the document limit is thus written no longer than the
// numbers it was read from, give or take a sign or a leading zero.
template <class T>
void AppendShortest(std::string& out, T v) {
    char buf[400];
    const auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (fixed.ec == std::errc() && fixed.ptr - buf <= 24) {
        out.append(buf, fixed.ptr);
        return;
    }
    const auto shortest = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, shortest.ptr);
}

}  // namespace

std::string WriteReal(double v) {
    // The reader takes a real as a single-precision float: a value that is one is written in
    // the float's shortest form ("0.1", not "0.10000000149011612").
    std::string out;
    const float single = static_cast<float>(v);
    if (std::isfinite(v) && static_cast<double>(single) == v)
        AppendShortest(out, single);
    else
        AppendShortest(out, v);
    return out;
}

std::string WritePair(int a, int b) {
    return std::to_string(a) + ',' + std::to_string(b);
}

std::string WriteVec3(float x, float y, float z) {
    std::string out;
    AppendShortest(out, x);
    out += ',';
    AppendShortest(out, y);
    out += ',';
    AppendShortest(out, z);
    return out;
}

std::string WriteVec4(double x, double y, double z, double w) {
    std::string out;
    AppendShortest(out, x);
    for (double v : {y, z, w}) {
        out += ',';
        AppendShortest(out, v);
    }
    return out;
}

std::string WritePoint(double x, double y) {
    std::string out;
    AppendShortest(out, x);
    out += ',';
    AppendShortest(out, y);
    return out;
}

std::string WritePointList(const std::vector<RPoint>& points) {
    std::string text;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i) text += ' ';
        AppendShortest(text, points[i].x);
        text += ',';
        AppendShortest(text, points[i].y);
    }
    return text;
}

}  // namespace XmlValues
