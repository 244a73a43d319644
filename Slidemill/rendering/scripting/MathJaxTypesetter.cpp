/*
 * Runs MathJax inside a QJSEngine. Loading evaluates the files in a fixed order, calls MathJax's
 * own ready step and checks that the conversion function exists; only then does typesetting accept
 * formulas. Each formula is one call of a global script function, whose answer is an object with
 * the SVG, its lengths and its style as text. The engine can be interrupted from another thread,
 * so every call into it is followed by a check for that as well as for a script error.
 */
#include "rendering/scripting/MathJaxTypesetter.h"
#include "rendering/scripting/ScriptErrorText.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSValue>
#include <QRegularExpression>

// The registry of MathJax's byte code (see mathjax/MathJax.cmake), made when
// the program starts; calling it keeps it, and the byte code, in the link.
static void registerMathJaxByteCode() { Q_INIT_RESOURCE(slidemill_mathjax); }

namespace sm {

const QStringList& MathJaxTypesetter::scriptFiles()
{
    static const QStringList files{
        QStringLiteral("bootstrap.js"),
        QStringLiteral("startup.mjs"),
        QStringLiteral("core.mjs"),
        QStringLiteral("adaptors/liteDOM.mjs"),
        QStringLiteral("input/tex-full.mjs"),
        QStringLiteral("output/svg.mjs"),
        QStringLiteral("output/svg/fonts/tex.mjs"),
    };
    return files;
}

QString MathJaxTypesetter::bundledFolder() { return QStringLiteral(":/MathJax"); }

MathJaxTypesetter::MathJaxTypesetter(QString folder)
    : m_folder(std::move(folder))
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why the helper stands outside sm
    // and is called from here.
    registerMathJaxByteCode();
}

bool MathJaxTypesetter::evaluateFile(const QString& relativePath)
{
    const QString path = QDir(m_folder).filePath(relativePath);
    QJSValue result;
    if (relativePath.endsWith(QLatin1String(".mjs"))) {
        // Imported as an ES module: the engine takes the module's compiled
        // code when the program carries it, without reading the file, and
        // compiles the file otherwise.
        if (!QFileInfo(path).isFile()) {
            // The path must name an existing file, in the resources or on disk, even when the
            // module's compiled code is at hand.
            logError(QStringLiteral("Formulas: cannot read %1: there is no such file").arg(path));
            return false;
        }
        result = m_engine.importModule(path);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            logError(QStringLiteral("Formulas: cannot read %1: %2").arg(path, file.errorString()));
            return false;
        }
        // The path is passed along so that script errors can name the file they come from.
        result = m_engine.evaluate(QString::fromUtf8(file.readAll()), path);
    }
    // Tested before the result, so that an interruption gets a log line of its own instead of
    // passing for a script error.
    if (m_engine.isInterrupted()) {
        logError(QStringLiteral("Formulas: loading %1 was interrupted").arg(relativePath));
        return false;
    }
    if (result.isError()) {
        logError(QStringLiteral("Formulas: %1: %2").arg(relativePath, scriptErrorText(result)));
        return false;
    }
    return true;
}

bool MathJaxTypesetter::load()
{
    // Cleared first, so that a load that fails after an earlier success leaves typeset refusing
    // formulas.
    m_loaded = false;
    for (const QString& file : scriptFiles())
        if (!evaluateFile(file))
            return false;
    // Reading a property of something undefined gives undefined again, and calling that gives no
    // error. A missing startup object therefore gets past the next check and has to be caught by
    // the one for tex2svg.
    const QJSValue startup = m_engine.globalObject().property(QStringLiteral("MathJax")).property(QStringLiteral("startup"));
    // Called with startup as its "this", as a method call in a script would do.
    const QJSValue result = startup.property(QStringLiteral("defaultReady")).callWithInstance(startup);
    if (result.isError() || m_engine.isInterrupted()) {
        logError(QStringLiteral("Formulas: MathJax did not become ready: %1").arg(scriptErrorText(result)));
        return false;
    }
    if (!m_engine.globalObject().property(QStringLiteral("MathJax")).property(QStringLiteral("tex2svg")).isCallable()) {
        logError(QStringLiteral("Formulas: MathJax offers no TeX to SVG conversion"));
        return false;
    }
    m_loaded = true;
    return true;
}

std::optional<TypesetFormula> MathJaxTypesetter::typeset(const QString& tex, const QColor& color)
{
    if (!m_loaded) {
        logError(QStringLiteral("Formulas: MathJax is not loaded; a formula of %1 characters is left out").arg(tex.size()));
        return std::nullopt;
    }
    // The TeX goes in as a string argument, not as part of a script's source, so its backslashes
    // and quotes need no escaping.
    const QJSValue result = m_engine.globalObject()
                                .property(QStringLiteral("typesetFormula"))
                                .call({QJSValue(tex), QJSValue(hexColorString(color))});
    if (m_engine.isInterrupted()) {
        logError(QStringLiteral("Formulas: typesetting a formula of %1 characters was interrupted").arg(tex.size()));
        return std::nullopt;
    }
    if (result.isError()) {
        logError(QStringLiteral("Formulas: typesetting a formula of %1 characters failed: %2").arg(tex.size()).arg(scriptErrorText(result)));
        return std::nullopt;
    }
    // A property missing from the answer reads as the text "undefined", which has no leading
    // number, so the formula is refused below.
    const auto width = leadingNumber(result.property(QStringLiteral("width")).toString());
    const auto height = leadingNumber(result.property(QStringLiteral("height")).toString());
    const QString svg = result.property(QStringLiteral("svg")).toString();
    if (!width || !height || svg.isEmpty()) {
        logError(QStringLiteral("Formulas: MathJax gave no readable SVG for a formula of %1 characters").arg(tex.size()));
        return std::nullopt;
    }
    TypesetFormula formula;
    formula.svg = svg.toUtf8();
    formula.widthEx = *width;
    formula.heightEx = *height;
    // Unlike the width and height, the alignment may be missing: it then counts as 0 and the
    // formula is kept.
    formula.verticalAlignEx = verticalAlignInStyle(result.property(QStringLiteral("style")).toString());
    return formula;
}

QString MathJaxTypesetter::hexColorString(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // The conversion to int cuts instead of rounding: a component of 0.5 gives 127.5, then 127,
    // written 7F. The alpha component is left out.
    const auto component = [](float value) { return int(value * 255.0f); };
    return QString::asprintf("#%02X%02X%02X", component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()));
}

std::optional<double> MathJaxTypesetter::leadingNumber(const QString& text)
{
    // An exponent counts only when digits follow the "e", so the unit in "1.294ex" is not mistaken
    // for one, while "2e3ex" reads as 2000.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

double MathJaxTypesetter::verticalAlignInStyle(const QString& style)
{
    // Takes everything up to the next semicolon: "vertical-align: -0.566ex; color: red" yields
    // "-0.566ex" and so -0.566. A keyword such as "middle" has no number and ends as 0.
    static const QRegularExpression property(QStringLiteral("vertical-align\\s*:\\s*([^;]*)"));
    const QRegularExpressionMatch match = property.match(style);
    if (!match.hasMatch())
        return 0.0;
    return leadingNumber(match.captured(1)).value_or(0.0);
}

} // namespace sm
