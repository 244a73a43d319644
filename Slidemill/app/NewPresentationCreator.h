#pragma once
// A new presentation: the user picks where to save it; one of the templates
// in the resource folder "new files" is written there, picked at random, and
// given a random theme and colour scheme from every installed one; then it
// opens, and the outside editor is asked to open it too. A cancelled choice
// makes nothing and reports nothing; a file that cannot be written is
// reported to the user and nothing opens.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstddef>
#include <functional>
#include <optional>

class QObject;

namespace sm {

class Analytics;
class Document;
class ThemeManager;

class NewPresentationCreator {
public:
    // A number from 0 to below the bound, evenly spread.
    using RandomSource = std::function<std::size_t(std::size_t bound)>;

    struct Hooks {
        // The save dialog; nothing when cancelled.
        std::function<std::optional<QUrl>()> chooseDestination;
        std::function<Document*(const QUrl& url)> open;
        // Opens the new document's file in the outside editor.
        std::function<void(Document& document)> edit;
        std::function<void(const QString& message)> alert;
    };

    struct Sources {
        // The resource "new files" unless given.
        QString templatesFolder;
        // The shared registry, the shared hub and the system's randomness
        // unless given.
        ThemeManager* themeManager = nullptr;
        Analytics* analytics = nullptr;
        RandomSource random;
    };

    NewPresentationCreator(Hooks hooks, Sources sources);

    // The templates, by name.
    QStringList templateFiles() const;
    // True when a presentation was written and opened.
    bool newDocument(const QObject* sender);

private:
    Hooks m_hooks;
    Sources m_sources;
};

} // namespace sm
