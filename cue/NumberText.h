// Numbers as text, the same in every locale: the program's displays and the tools never write a decimal comma.
#pragma once

#include <string>

// "%.*f" of value with `decimals` decimals and a point: 25 with one decimal is "25.0", 29.97 is "30.0".
std::string FixedDecimal(double value, int decimals);

// "%.17g" of value with a point: enough digits to read the same double back.
std::string ExactDecimal(double value);
