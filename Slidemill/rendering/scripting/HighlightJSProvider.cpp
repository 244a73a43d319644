/*
 * Answers questions about languages and highlighted code from the cheapest source that has the
 * answer: for language support a hash in memory, then the store on disk, and last a script call on
 * the engine's thread. The script host loads the library into its engine and fills the provider's
 * language list; later calls reach the library through the wrapper functions. Answers that the
 * engine gives without failing go back to the store, so a later run can do without the engine. The
 * hash has its own mutex, while the language list is read only after the wait for loading.
 */
#include "rendering/scripting/HighlightJSProvider.h"
#include "rendering/scripting/ScriptErrorText.h"

#include "platform/Log.h"
#include "rendering/scripting/HighlightStore.h"
#include "rendering/scripting/ScriptCompilerMessages.h"
#include "rendering/scripting/ScriptEngineThread.h"
#include "themes/ThemeResources.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJSEngine>
#include <QJSValue>

#include <mutex>

namespace sm {

namespace {

// The three functions through which the program calls the library.
const char* const wrapperFunctions[] = {
    "function highlight(language, input) { return hljs.highlight(language, input).value; }",
    "function hasLanguage(language) { return hljs.getLanguage(language) != null; }",
    "function supportedLanguages() { return hljs.listLanguages().join() }",
};

// The engine with the library and its wrappers, on the provider's thread.
class HighlightScriptHost : public ScriptHost {
public:
    // Keeps a reference to the list, not a copy, so the provider's list must outlive this host.
    HighlightScriptHost(HighlightJSProvider::Scripts scripts, QStringList& languages)
        : m_scripts(std::move(scripts))
        , m_version(QCoreApplication::applicationVersion())
        , m_program(QCoreApplication::applicationName())
        , m_languages(languages)
    {
    }

    QJSEngine& engine() override { return m_engine; }

    // The globals "version" and "program", the polyfills, the pack and the
    // wrapper functions, in that order; then the language list.
    bool load() override
    {
        bool ok = true;
        // The function's "this" is the global object handed to callWithInstance below, so each
        // name becomes a global. With writable false, a script that assigns to it later does not
        // change it.
        const QJSValue define = m_engine.evaluate(QStringLiteral(
            "(function (name, value) { Object.defineProperty(this, name, { value: value, writable: false, enumerable: true }); })"));
        for (const auto& [name, value] : {std::pair(QStringLiteral("version"), m_version), std::pair(QStringLiteral("program"), m_program)})
            define.callWithInstance(m_engine.globalObject(), {QJSValue(name), QJSValue(value)});

        // The evaluation stands before "&& ok" so that it runs even after an earlier failure; the
        // other way round, one bad script would skip the rest and their log lines.
        ok = evaluateFile(m_scripts.polyfillsPath) && ok;
        ok = evaluateFile(m_scripts.packPath) && ok;
        // The wrapper bodies look up hljs only when called, so they evaluate without error even if
        // the pack failed, and the failure shows at the call.
        for (const char* function : wrapperFunctions)
            ok = evaluateText(QString::fromLatin1(function), QStringLiteral("highlighter")) && ok;

        // A text such as "cpp,python" gives two names. If the library is missing, the call returns
        // an error object instead of a string and the list stays as it was.
        const QJSValue list = m_engine.globalObject().property(QStringLiteral("supportedLanguages")).call();
        if (list.isString())
            m_languages = list.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        return ok;
    }

private:
    bool evaluateFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            logError(QStringLiteral("Highlighting: cannot read %1: %2").arg(path, file.errorString()));
            return false;
        }
        // The path goes along as the script's name, so that errors point to the file they came
        // from.
        return evaluateText(QString::fromUtf8(file.readAll()), path);
    }

    bool evaluateText(const QString& text, const QString& fileName)
    {
        const QJSValue result = m_engine.evaluate(text, fileName);
        if (result.isError()) {
            logError(QStringLiteral("Highlighting: %1: %2").arg(fileName, scriptErrorText(result)));
            return false;
        }
        return true;
    }

    const HighlightJSProvider::Scripts m_scripts;
    const QString m_version;
    const QString m_program;
    // The provider's list: written before the load is answered, read after.
    QStringList& m_languages;
    QJSEngine m_engine;
};

} // namespace

HighlightJSProvider::Scripts HighlightJSProvider::bundledScripts()
{
    // The order follows the fields of Scripts: polyfills, pack, digests.
    return {ThemeResources::resourcePath(QStringLiteral("highlight/polyfills.js")),
            ThemeResources::resourcePath(QStringLiteral("highlight/highlight.pack.js")),
            ThemeResources::resourcePath(QStringLiteral("highlight/scripts.sha256"))};
}

HighlightJSProvider::HighlightJSProvider(Scripts scripts, std::chrono::milliseconds callTimeLimit, QString storeFolder)
{
    silenceScriptCompilerMessages();
    // The wrappers and the globals' values are part of what the scripts
    // answer, so they are part of the stored answers' key.
    QByteArray version = QCoreApplication::applicationName().toUtf8() + '\n' + QCoreApplication::applicationVersion().toUtf8();
    // Editing a wrapper changes this text, and with it the folder the store uses, so answers made
    // by the old wrapper are not found again.
    for (const char* function : wrapperFunctions)
        version += '\n' + QByteArray(function);
    // Must come before the thread is made, because the paths are read from scripts, which is moved
    // into the thread's factory below.
    m_store = std::make_unique<HighlightStore>(std::move(storeFolder), QStringList{scripts.polyfillsPath, scripts.packPath}, version,
                                               scripts.digestsPath);
    // The thread starts, and the scripts load, on the first call that needs
    // them: a run whose answers are all stored never pays for either.
    m_thread = std::make_unique<ScriptEngineThread>(
        [scripts = std::move(scripts), languages = &m_languages]() -> std::unique_ptr<ScriptHost> {
            return std::make_unique<HighlightScriptHost>(scripts, *languages);
        },
        callTimeLimit);
}

// Stops the thread while m_languages still exists, since the factory and the host reach it by
// pointer and reference.
HighlightJSProvider::~HighlightJSProvider() { shutDown(); }

// Runs a second time from the destructor when the application has called it earlier, so stop() has
// to accept being repeated.
void HighlightJSProvider::shutDown() { m_thread->stop(); }

bool HighlightJSProvider::waitUntilLoaded() const { return m_thread->waitUntilLoaded(); }

void HighlightJSProvider::startLoading() const { m_thread->start(); }

// The mutex is held only around the hash, not during the store or engine call, so one slow
// question does not hold up names already answered. Two threads may therefore ask for the same new
// name at once; each then inserts its answer.
bool HighlightJSProvider::supportsLanguage(const QString& language) const
{
    {
        const std::lock_guard lock(m_languageAnswersMutex);
        const auto it = m_languageAnswers.constFind(language);
        if (it != m_languageAnswers.constEnd())
            return *it;
    }
    // The grammars never change once loaded, so each name is asked once.
    std::optional<bool> supported = m_store->supportsLanguage(language);
    if (!supported) {
        // An empty result means that the call failed, as distinct from a plain "no". Only a real
        // answer is stored, whereas a failure is remembered as false in this provider's hash
        // alone, so a later run asks again.
        supported = m_thread->call<std::optional<bool>>(
            [language](ScriptHost& host) -> std::optional<bool> {
                const QJSValue result = host.engine().globalObject().property(QStringLiteral("hasLanguage")).call({QJSValue(language)});
                if (result.isError()) {
                    logWarning(QStringLiteral("Highlighting: hasLanguage(%1) failed: %2").arg(language, scriptErrorText(result)));
                    return std::nullopt;
                }
                return result.isBool() && result.toBool();
            },
            std::nullopt);
        if (supported)
            m_store->storeSupportsLanguage(language, *supported);
    }
    const std::lock_guard lock(m_languageAnswersMutex);
    m_languageAnswers.insert(language, supported.value_or(false));
    return supported.value_or(false);
}

QStringList HighlightJSProvider::supportedLanguages() const
{
    // A stored list is returned without starting the engine. A list from a load that failed in
    // part is returned below but not stored, so that it does not outlast this run.
    if (std::optional<QStringList> stored = m_store->supportedLanguages())
        return *stored;
    // Whatever the scripts listed, even when some failed to load.
    if (!m_thread->waitUntilLoaded())
        return m_languages;
    const QStringList languages = m_languages;
    m_store->storeSupportedLanguages(languages);
    return languages;
}

std::optional<QString> HighlightJSProvider::highlight(const QString& code, const QString& language) const
{
    // Exactly 200,000 characters still pass; one more gives no result, before the store or the
    // engine is asked.
    if (code.size() > maximumCodeLength)
        return std::nullopt;
    // Lower-cased before the store is asked, so that "CPP" and "cpp" share one stored answer.
    const QString name = language.toLower();
    if (std::optional<QString> stored = m_store->highlight(code, name))
        return stored;
    // The function borrows code and name by reference, so call() must not return while it could
    // still run.
    std::optional<QString> html = m_thread->call<std::optional<QString>>(
        [&code, &name](ScriptHost& host) -> std::optional<QString> {
            QJSEngine& engine = host.engine();
            const QJSValue result = engine.globalObject().property(QStringLiteral("highlight")).call({QJSValue(name), QJSValue(code)});
            // Tested before the type of the result, so that a call cut off by the time limit is
            // logged as such and not as a script error.
            if (engine.isInterrupted()) {
                logWarning(QStringLiteral("Highlighting: %1 code of %2 characters left plain: the call took too long")
                               .arg(name)
                               .arg(code.size()));
                return std::nullopt;
            }
            if (result.isString())
                return result.toString();
            logWarning(QStringLiteral("Highlighting: %1 code of %2 characters left plain: %3")
                           .arg(name)
                           .arg(code.size())
                           .arg(result.isError() ? scriptErrorText(result) : QStringLiteral("no result")));
            return std::nullopt;
        },
        std::nullopt);
    // Failures are not stored, so the same code is tried again when next asked for.
    if (html)
        m_store->storeHighlight(code, name, *html);
    return html;
}

// Goes past the store to the engine each time. The script shares the global object with the
// wrappers, so a global it sets or replaces stays in force for later highlight calls.
std::optional<QString> HighlightJSProvider::evaluateJavaScript(const QString& script) const
{
    return m_thread->call<std::optional<QString>>(
        [&script](ScriptHost& host) -> std::optional<QString> {
            QJSEngine& engine = host.engine();
            const QJSValue result = engine.evaluate(script);
            if (engine.isInterrupted()) {
                logWarning(QStringLiteral("Highlighting: a script was interrupted: it took too long"));
                return std::nullopt;
            }
            if (result.isError()) {
                logWarning(QStringLiteral("Highlighting: %1").arg(scriptErrorText(result)));
                return std::nullopt;
            }
            // Converts whatever the script left, so a script without a value gives the text
            // "undefined" and not an empty optional.
            return result.toString();
        },
        std::nullopt);
}

} // namespace sm
