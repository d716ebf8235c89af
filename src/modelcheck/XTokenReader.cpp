#include "XTokenReader.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDelimiter(char c) { return c == ';' || c == '}' || c == '{' || c == ','; }

float Finite(double v) {
    const float f = static_cast<float>(v);
    return std::isfinite(f) ? f : 0.0f;
}

}  // namespace

// ---- Text ----

CXTextTokens::CXTextTokens(const char* begin, const char* end) : P(begin), End(end) {
    // The rest of the header line is passed over.
    SkipLine();
}

// Up to and past the next line end ('\n' or '\r', as the stock loader ends lines).
void CXTextTokens::SkipLine() {
    while (P < End && *P != '\n' && *P != '\r')
        ++P;
    if (P < End)
        ++P;
}

bool CXTextTokens::IsComment() const { return (*P == '/' && P + 1 < End && P[1] == '/') || *P == '#'; }

void CXTextTokens::SkipSpace() {
    while (P < End) {
        if (IsSpace(*P))
            ++P;
        else if (IsComment())
            SkipLine();
        else
            break;
    }
}

std::string CXTextTokens::Token() {
    SkipSpace();
    std::string s;
    while (P < End && !IsSpace(*P)) {
        if (IsDelimiter(*P)) {
            if (s.empty())
                s += *P++;
            break;
        }
        s += *P++;
    }
    return s;
}

// Numbers: everything up to the next digit, '-' or '.' is passed over.
void CXTextTokens::ToNumber() {
    while (P < End && *P != '-' && *P != '.' && !IsDigit(*P)) {
        if (IsComment())
            SkipLine();
        else
            ++P;
    }
    if (P >= End)
        throw SXBad();
}

std::uint32_t CXTextTokens::Int() {
    ToNumber();
    // The engine's reader takes no sign: "-1" would stop it where it stands.
    if (*P == '-')
        throw SXBad();
    std::uint64_t v = 0;
    bool any = false;
    while (P < End && IsDigit(*P)) {
        v = v * 10 + std::uint64_t(*P++ - '0');
        if (v > 0xFFFFFFFFull)
            throw SXBad();
        any = true;
    }
    if (!any)
        throw SXBad();
    return std::uint32_t(v);
}

// A number as the engine's fast_atof reads it: sign, digits, one '.', digits, and an exponent; a
// second '.' starts the next number.
float CXTextTokens::Float() {
    ToNumber();
    const char* start = P;
    bool digits = false;
    auto run = [&]() {
        while (P < End && IsDigit(*P)) {
            ++P;
            digits = true;
        }
    };
    if (*P == '-' || *P == '+')
        ++P;
    run();
    if (P < End && *P == '.') {
        ++P;
        run();
    }
    if (P < End && (*P == 'e' || *P == 'E')) {
        ++P;
        if (P < End && (*P == '-' || *P == '+'))
            ++P;
        run();
    }
    if (!digits)
        throw SXBad();
    return Finite(std::strtod(std::string(start, P).c_str(), nullptr));
}

std::string CXTextTokens::String() {
    SkipSpace();
    if (P >= End || *P != '"')
        throw SXBad();
    const char* start = ++P;
    while (P < End && *P != '"')
        ++P;
    if (P >= End)
        throw SXBad();
    std::string s(start, P);
    ++P;
    return s;
}

// ---- Binary ----

CXBinaryTokens::CXBinaryTokens(const std::uint8_t* begin, const std::uint8_t* end, int floatSize)
    : P(begin), End(end), FloatSize(floatSize) {}

void CXBinaryTokens::Need(std::uint64_t count) const {
    if (count > std::uint64_t(End - P))
        throw SXBad();
}

std::uint16_t CXBinaryTokens::Word() {
    Need(2);
    const std::uint16_t v = std::uint16_t(P[0] | (P[1] << 8));
    P += 2;
    return v;
}

std::uint32_t CXBinaryTokens::DWord() {
    Need(4);
    const std::uint32_t v = std::uint32_t(P[0]) | (std::uint32_t(P[1]) << 8) | (std::uint32_t(P[2]) << 16) |
                            (std::uint32_t(P[3]) << 24);
    P += 4;
    return v;
}

std::string CXBinaryTokens::Token() { return Next(false); }

std::string CXBinaryTokens::Next(bool stringWanted) {
    // The stock loader reads tokens where it stands: numbers left over would be taken for tokens.
    if (Left > 0)
        throw SXBad();
    if (End - P < 2)
        return std::string();
    const std::uint16_t token = Word();
    switch (token) {
    case 1:    // name
    case 2: {  // string, followed by a two-byte separator
        const std::uint32_t length = DWord();
        Need(std::uint64_t(length) + (token == 2 ? 2 : 0));
        std::string s(reinterpret_cast<const char*>(P), length);
        P += length + (token == 2 ? 2 : 0);
        // The engine compares names as C strings ("Mesh\0x" would be a Mesh there).
        if (std::memchr(s.data(), 0, s.size()))
            throw SXBad();
        // An empty name ends the stock loader's reading where a token is expected.
        if (s.empty() && !stringWanted)
            End = P;
        return s;
    }
    case 3:
        Need(4);
        P += 4;
        return "<integer>";
    case 5:
        Need(16);
        P += 16;
        return "<guid>";
    case 6: {
        const std::uint32_t n = DWord();
        Need(std::uint64_t(n) * 4);
        P += std::size_t(n) * 4;
        return "<int_list>";
    }
    case 7: {
        const std::uint32_t n = DWord();
        Need(std::uint64_t(n) * std::uint64_t(FloatSize));
        P += std::size_t(n) * std::size_t(FloatSize);
        return "<flt_list>";
    }
    case 0x0a: return "{";
    case 0x0b: return "}";
    case 0x0c: return "(";
    case 0x0d: return ")";
    case 0x0e: return "[";
    case 0x0f: return "]";
    case 0x10: return "<";
    case 0x11: return ">";
    case 0x12: return ".";
    case 0x13: return ",";
    case 0x14: return ";";
    case 0x1f: return "template";
    case 0x28: return "WORD";
    case 0x29: return "DWORD";
    case 0x2a: return "FLOAT";
    case 0x2b: return "DOUBLE";
    case 0x2c: return "CHAR";
    case 0x2d: return "UCHAR";
    case 0x2e: return "SWORD";
    case 0x2f: return "SDWORD";
    case 0x30: return "void";
    case 0x31: return "string";
    case 0x32: return "unicode";
    case 0x33: return "cstring";
    case 0x34: return "array";
    default:
        // Not a token of the format: the stock loader takes it for the end of the file.
        End = P;
        return std::string();
    }
}

std::uint32_t CXBinaryTokens::Int() {
    if (Left == 0) {
        const std::uint16_t token = Word();
        if (token == 6)
            Left = DWord();
        else if (token == 3)
            Left = 1;
        else
            throw SXBad();
        if (Left == 0)
            throw SXBad();  // the stock loader's count would wrap
        List = INTS;
    }
    if (List != INTS)
        throw SXBad();
    --Left;
    return DWord();
}

float CXBinaryTokens::Float() {
    if (Left == 0) {
        if (Word() != 7)
            throw SXBad();
        Left = DWord();
        if (Left == 0)
            throw SXBad();
        List = FLOATS;
    }
    if (List != FLOATS)
        throw SXBad();
    --Left;
    Need(std::uint64_t(FloatSize));
    if (FloatSize == 8) {
        double d;
        std::memcpy(&d, P, 8);
        P += 8;
        return Finite(d);
    }
    float f;
    std::memcpy(&f, P, 4);
    P += 4;
    return Finite(f);
}

// The stock loader takes whatever token comes as the string; an empty string is a string here.
std::string CXBinaryTokens::String() { return Next(true); }
