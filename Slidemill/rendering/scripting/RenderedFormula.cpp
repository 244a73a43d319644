/*
 * Converts a typeset formula's ex lengths to points and carries the result to and from its cache
 * file. Writer and reader must agree on the magic, the order of the fields and the stream version,
 * so a change to one needs the same change in the other. Reading gives nothing, without a log
 * line, when the file cannot be opened or its data does not fit.
 */
#include "rendering/scripting/RenderedFormula.h"

#include "platform/Log.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace sm {

namespace {
constexpr char magic[] = "SMFORMULA1";
// Leaves out the terminating zero, which is not written to the file.
constexpr qsizetype magicLength = sizeof(magic) - 1;
} // namespace

double RenderedFormula::verticalOffsetFor(double verticalAlignEx, double height)
{
    const double offset = verticalAlignEx * pointsPerEx;
    // An alignment of -0.5 ex is -24 points; at a height of 240 it shrinks to about -22.37, while
    // at exactly 230 it stays -24.
    return height > tallFormulaHeight ? offset * double(tallFormulaOffsetFactor) : offset;
}

RenderedFormula RenderedFormula::fromTypesetFormula(const TypesetFormula& formula)
{
    RenderedFormula rendered;
    rendered.size = QSizeF(formula.widthEx * pointsPerEx, formula.heightEx * pointsPerEx);
    rendered.verticalOffset = verticalOffsetFor(formula.verticalAlignEx, rendered.size.height());
    rendered.svg = formula.svg;
    return rendered;
}

QByteArray RenderedFormula::archive() const
{
    QByteArray data(magic, magicLength);
    // Append keeps the magic already in the buffer and puts the fields after it.
    QDataStream stream(&data, QIODevice::Append);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << size.width() << size.height() << verticalOffset << svg;
    return data;
}

std::optional<RenderedFormula> RenderedFormula::fromArchive(const QByteArray& data)
{
    if (!data.startsWith(QByteArrayView(magic, magicLength)))
        return std::nullopt;
    QDataStream stream(data.sliced(magicLength));
    stream.setVersion(QDataStream::Qt_6_0);
    double width = 0.0;
    double height = 0.0;
    RenderedFormula formula;
    stream >> width >> height >> formula.verticalOffset >> formula.svg;
    // Cut-off data fails the status, and extra bytes fail the end test.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || formula.svg.isEmpty())
        return std::nullopt;
    formula.size = QSizeF(width, height);
    return formula;
}

bool RenderedFormula::writeToFile(const QString& path) const
{
    QSaveFile file(path);
    // If opening or writing fails, commit is not reached and a file already at the path stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive()) < 0 || !file.commit()) {
        logError(QStringLiteral("Formulas: cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

std::optional<RenderedFormula> RenderedFormula::readFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromArchive(file.readAll());
}

} // namespace sm
