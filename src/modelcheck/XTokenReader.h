#pragma once
// The tokens of an X file's body, read as the engine's stock X loader splits them, for the text
// and for the binary form, with every read kept inside the file. Used by the X file walk only.
#include <cstddef>
#include <cstdint>
#include <string>

// Thrown when the file is malformed or a read would leave it.
struct SXBad {};

class CXTokenReader {
public:
    virtual ~CXTokenReader() = default;
    // The next token: a name, a string, "{", "}", ";", "," or another symbol; "" at the end of the
    // file (and, in binary files, at a token the format does not have, where the stock loader
    // stops too).
    virtual std::string Token() = 0;
    // The next number of a data object (unsigned integers only: counts and indices).
    virtual std::uint32_t Int() = 0;
    // The next floating-point number; values that are not finite read as 0.
    virtual float Float() = 0;
    // A string member (a texture file name).
    virtual std::string String() = 0;
};

// Text form: data points at the first byte after the 16-byte header.
class CXTextTokens : public CXTokenReader {
public:
    CXTextTokens(const char* begin, const char* end);
    std::string Token() override;
    std::uint32_t Int() override;
    float Float() override;
    std::string String() override;

private:
    void SkipLine();
    bool IsComment() const;
    void SkipSpace();
    void ToNumber();

    const char* P;
    const char* End;
};

// Binary form: numbers come in typed lists (an integer list, a float list of floatSize bytes per
// number), consumed one by one across the data objects as the stock loader does.
class CXBinaryTokens : public CXTokenReader {
public:
    CXBinaryTokens(const std::uint8_t* begin, const std::uint8_t* end, int floatSize);
    std::string Token() override;
    std::uint32_t Int() override;
    float Float() override;
    std::string String() override;

private:
    std::string Next(bool stringWanted);
    void Need(std::uint64_t count) const;
    std::uint16_t Word();
    std::uint32_t DWord();

    const std::uint8_t* P;
    const std::uint8_t* End;
    int FloatSize;
    enum EList { NONE, INTS, FLOATS } List = NONE;
    std::uint32_t Left = 0;  // numbers left in the current list
};
