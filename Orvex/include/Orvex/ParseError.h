#pragma once
// Why a stylesheet could not be read: a message and the offset (in UTF-16
// code units from the start of the source) it points at. The theme layer
// turns the offset into a line and column.

#include <QString>

namespace orvex {

struct ParseError {
    QString message;
    qsizetype location = 0;

    bool operator==(const ParseError&) const = default;
};

} // namespace orvex
