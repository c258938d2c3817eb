#pragma once

#include <QString>

// The chart's number format "#,##0.###": thousands grouped with ",", at most three decimals
// (rounded), no trailing zeros, and no minus sign on a value that rounds to zero.
QString FormatValue(double value);
