#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace sm::dump {

// slidemill-dump formula 'TEX' [--color RRGGBB] [--size PT] -o OUT.png|OUT.svg:
// typesets one formula as the program does and prints its size and offset
// (at the typesetting size and at the text size) and the time taken; the
// SVG as MathJax wrote it, or a PNG of the formula drawn at the text size.
struct FormulaDumpRequest {
    QString tex;
    QColor color = Qt::black;
    double size = 100.0;
    QString output;
};

std::optional<FormulaDumpRequest> parseFormulaDumpArguments(const QStringList& args, QString* error);
// The printed report; nothing (and the error) when the formula could not be
// typeset or the file not written.
std::optional<QString> formulaDump(const FormulaDumpRequest& request, QString* error);
int runFormulaDump(const QStringList& args);

} // namespace sm::dump
