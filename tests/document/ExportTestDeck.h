/*
 * Builds presentations in two layers: exportFixture reads its file as UTF-8 and passes the text to
 * presentationOfText, which registers the default settings, parses the deck and pairs it with a
 * theme from the shared services.
 */
#pragma once
// The export tests' presentation: a deck read from the test data (or made
// from text) in the registry's first theme.

#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"
#include "rendering/DeckPresentation.h"
#include "themes/ThemeManager.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace sm::test {

inline std::unique_ptr<DeckPresentation> presentationOfText(const QString& text, AspectRatio aspectRatio = AspectRatio::Ratio16x9,
                                                            const QString& folder = QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/document/data"))
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    // The closing slash marks the URL as a folder. Without it, resolving a relative name against
    // the URL would replace the last folder's name.
    const SlideDeckPtr deck = slideDeckFromText(text, QUrl::fromLocalFile(folder + QLatin1Char('/')));
    // nullopt names no theme, so the manager makes the choice.
    return std::make_unique<DeckPresentation>(deck, Services::current().themeManager().themeWithDescriptor(std::nullopt), aspectRatio);
}

inline QString exportFixturePath() { return QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/document/data/export-fixture.md"); }

inline std::unique_ptr<DeckPresentation> exportFixture(AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    QFile file(exportFixturePath());
    file.open(QIODevice::ReadOnly);
    return presentationOfText(QString::fromUtf8(file.readAll()), aspectRatio);
}

} // namespace sm::test
