#pragma once
// Numbers as logs and error messages show them: the shortest text that
// reads back as the same double, always with "." as the decimal point.

#include <QLocale>
#include <QString>

namespace orvex {

inline QString numberText(double number)
{
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace orvex
