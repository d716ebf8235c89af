#pragma once
// The value forms of the design XML: how attribute texts are read and how values are written.
#include <cstdint>
#include <string>
#include <vector>
#include "RGeometry.h"

namespace XmlValues {

// "true"/"TRUE" and "false"/"FALSE"; anything else gives the default.
bool ReadBool(const char* text, bool fallback);
// scanf "%i": decimal, 0x hexadecimal or leading-0 octal; no number gives the default.
int ReadInt(const char* text, int fallback);
// scanf "%f": single precision, widened.
double ReadReal(const char* text, double fallback);
// Split at every space and comma (empty pieces skipped), each piece through atof.
std::vector<double> ReadNumberList(const char* text);
// As ReadNumberList, but at least count values, else CInvalidArgument naming what.
std::vector<double> ReadNumbers(const char* text, size_t count, const char* what);
// Empty: (0, 0); otherwise at least two numbers, each truncated to int.
void ReadPair(const char* text, int& first, int& second, const char* what);
// Points split at spaces, each "x,y..." split at commas; a piece with fewer than two parts is an
// error, and so are more than maxPoints points (found before they are stored).
std::vector<RPoint> ReadPointList(const char* text, const char* what, size_t maxPoints = SIZE_MAX);
// Values taken two at a time through atoi; an unpaired last value is ignored.
SpecialGridCols ReadIntPairList(const char* text);
// Truncation of a double to int that saturates instead of overflowing.
int TruncateToInt(double v);

std::string WriteBool(bool v);
std::string WriteInt(long long v);
std::string WriteReal(double v);
std::string WritePair(int a, int b);
std::string WriteVec3(float x, float y, float z);
std::string WriteVec4(double x, double y, double z, double w);
std::string WritePoint(double x, double y);
std::string WritePointList(const std::vector<RPoint>& points);

}  // namespace XmlValues
