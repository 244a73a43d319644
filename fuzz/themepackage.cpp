// Feeds arbitrary bytes to the custom theme package reader as the program
// meets an installed package: the bytes become the package's stylesheet
// file, which its StylesheetDocument reads (only a regular file, at most its
// size limit, UTF-8) and parses. A package that makes a theme then styles a
// deck of many slide kinds in its one scheme at both aspects: every slide's
// stylesheet is made from the "stylesheet" and "colorScheme" objects and
// every text element styled, as the styled deck dump walks them. Reading the
// same bytes again gives an equal theme.
//
// Replay a crash: ./themepackage_fuzzer crash-file

#include "model/SlideDeckReading.h"
#include "themes/CustomTheme.h"
#include "themes/StylesJson.h"
#include "themes/StylesheetDocument.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace sm;

namespace {

const char deckText[] = "# A header\n\nA paragraph with *emphasis*, **strong**, `code` and a [link](https://example.org).\n\n"
                        "---\n\n## Lists\n\n- one\n- two\n  1. nested\n\n> A quote\n> -- Someone\n\n"
                        "---\n\n```ruby\ndef x; end\n```\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n"
                        "---\n\n### Only a header\n\n---\n\n![](picture.png)\n\nText[^1]\n\n[^1]: A footnote\n";

struct Fixture {
    QTemporaryDir folder;
    QString package;
    QString source;
    SlideDeckPtr deck;
};

Fixture& fixture()
{
    static Fixture* made = [] {
        auto* f = new Fixture;
        f->package = f->folder.filePath(QStringLiteral("Fuzz.smtheme"));
        QDir().mkpath(f->package);
        f->source = QDir(f->package).filePath(StylesheetDocument::stylesheetFileName);
        f->deck = slideDeckFromText(QString::fromUtf8(deckText), QUrl::fromLocalFile(f->folder.path() + QLatin1Char('/')));
        return f;
    }();
    return *made;
}

Theme::Ptr readPackage(const Fixture& f)
{
    const auto document = StylesheetDocument::create(f.package);
    StylesheetDocumentError error;
    const bool read = document->reload(&error);
    if (!read && (error.localizedDescription.isEmpty() || error.code == 0))
        __builtin_trap(); // every failure says why
    if (!document->stylesheet() || !document->colorScheme())
        return nullptr;
    return std::make_shared<CustomTheme>(document->themeName(), document->stylesheet(), document->colorScheme());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts need a GUI application; nothing is shown.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QGuiApplication(*argc, *argv);
    // The limits log a warning every time they stop a runaway evaluation.
    QLoggingCategory::setFilterRules(QStringLiteral("slidemill.orvex.warning=false"));
    // One good package first, so that the process-wide font registry exists.
    // A program destroys its application before the registry's fonts; the
    // fuzzer ends with exit() while the application still lives, and then
    // the fonts' destruction would fail in Qt. A clean run (the only kind
    // that reaches exit(); findings end at once) therefore skips it, after
    // removing the package folder, which would otherwise stay behind.
    const char good[] = "colorScheme { textColor = #112233 }\nstylesheet { paragraph = { size = 30, color = colorScheme.textColor } }";
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(good), sizeof good - 1);
    std::atexit([] {
        fixture().folder.remove();
        std::_Exit(0);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fixture& f = fixture();
    {
        QFile file(f.source);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    const Theme::Ptr theme = readPackage(f);
    if (!theme)
        return 0;
    const Theme::Ptr again = readPackage(f);
    if (!again || !theme->isEqual(*again) || theme->hash() != again->hash())
        __builtin_trap();
    const auto variants = theme->variants();
    if (variants.size() != 1)
        __builtin_trap(); // a custom theme has exactly one scheme
    const Theme::Ptr bound = theme->themeWithVariant(variants.front());
    for (const AspectRatio aspect : {AspectRatio::Ratio16x9, AspectRatio::Ratio4x3})
        (void)styledDeckJson(f.deck, bound, aspect, std::nullopt, QUrl::fromLocalFile(f.folder.path() + QLatin1Char('/')));
    (void)bound->description();
    return 0;
}
