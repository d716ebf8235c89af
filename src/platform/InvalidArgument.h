#pragma once
// The framework's invalid-argument error: raised by index checks and by malformed design data;
// it ends the current operation. Never let it cross the C boundary (the exports catch it).
#include <stdexcept>
#include <string>

class CInvalidArgument : public std::invalid_argument {
public:
    explicit CInvalidArgument(const std::string& what) : std::invalid_argument(what) {}
};
