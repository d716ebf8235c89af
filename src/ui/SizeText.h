#pragma once
// The text of a size pair in the size list, in centimetres: 300 reads "30", 305 "30.5",
// (600, 300) "60 X 30"; a side of 0 is left out, so a strip size (0, 100) reads "10".
#include <string>
#include "CCandyType.h"

std::string SizeText(const SSizeKey& size);
