#pragma once
// Highlighting by highlight.js, run in one script engine on a script engine
// thread of its own: code blocks are made on the document's reading thread
// as well as on the main thread. Every call is posted to that thread and
// waited for. The engine starts, and loads the
// scripts, on the first call that needs it, or when asked to.
//
// Given a folder, the provider keeps the scripts' answers there (see
// HighlightStore) and asks the engine only what it has not answered before.
//
// A call that runs longer than the time limit is interrupted; an interrupted
// or failing call gives no result and a log line. Scripts that fail to load
// leave the library undefined, so that every call fails and no language is
// supported.

#include "rendering/scripting/HighlightProvider.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace sm {

class HighlightStore;
class ScriptEngineThread;

class HighlightJSProvider : public HighlightProvider {
public:
    struct Scripts {
        // Evaluated first, to make the engine behave as the library expects.
        QString polyfillsPath;
        // The library and its grammars ("highlight.pack.js").
        QString packPath;
        // The SHA-256 of both, one a line, made with them; empty or
        // missing: the scripts are digested when first needed.
        QString digestsPath;
    };
    // The scripts among the program's resources.
    static Scripts bundledScripts();

    // Code longer than this is not sent to the engine.
    static constexpr qsizetype maximumCodeLength = 200'000;
    static constexpr std::chrono::milliseconds defaultCallTimeLimit{2000};

    explicit HighlightJSProvider(Scripts scripts = bundledScripts(),
                                 std::chrono::milliseconds callTimeLimit = defaultCallTimeLimit, QString storeFolder = QString());
    ~HighlightJSProvider() override;
    HighlightJSProvider(const HighlightJSProvider&) = delete;
    HighlightJSProvider& operator=(const HighlightJSProvider&) = delete;

    // The script function hasLanguage(name): true only for a boolean true.
    bool supportsLanguage(const QString& language) const override;
    // The script function supportedLanguages() split at ",", read once when
    // the scripts are loaded.
    QStringList supportedLanguages() const override;
    // The HTML of highlight(lower-cased language, code); nothing when the call
    // fails, is interrupted or the code is too long.
    std::optional<QString> highlight(const QString& code, const QString& language) const override;

    // Evaluates script text in the engine: the result as text; nothing (and
    // a log line) on an exception or an interruption.
    std::optional<QString> evaluateJavaScript(const QString& script) const;
    // Blocks until the scripts have been evaluated; true when all loaded
    // without an exception.
    bool waitUntilLoaded() const;
    // Starts the engine loading the scripts, when not yet started, so that
    // a later call need not wait for them.
    void startLoading() const override;

    // Stops the engine's thread; later calls give no result. Called by the
    // destructor; may be called earlier, once the application is ending.
    void shutDown();

private:
    std::unique_ptr<HighlightStore> m_store;
    // Filled by the engine's thread before it answers that it has loaded.
    QStringList m_languages;
    std::unique_ptr<ScriptEngineThread> m_thread;
    mutable std::mutex m_languageAnswersMutex;
    mutable QHash<QString, bool> m_languageAnswers;
};

} // namespace sm
