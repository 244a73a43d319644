#include "rendering/scripting/HighlightJSProvider.h"
#include "rendering/scripting/ScriptErrorText.h"

#include "platform/Log.h"
#include "rendering/scripting/HighlightStore.h"
#include "rendering/scripting/ScriptCompilerMessages.h"
#include "themes/ThemeResources.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJSEngine>
#include <QJSValue>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace sm {

namespace {

// The three functions through which the program calls the library.
const char* const wrapperFunctions[] = {
    "function highlight(language, input) { return hljs.highlight(language, input).value; }",
    "function hasLanguage(language) { return hljs.getLanguage(language) != null; }",
    "function supportedLanguages() { return hljs.listLanguages().join() }",
};

} // namespace

class HighlightJSProvider::Engine {
public:
    Engine(Scripts scripts, std::chrono::milliseconds callTimeLimit)
        : m_scripts(std::move(scripts))
        , m_callTimeLimit(callTimeLimit)
        , m_version(QCoreApplication::applicationVersion())
        , m_program(QCoreApplication::applicationName())
        , m_loaded(m_loadedPromise.get_future().share())
    {
    }

    ~Engine() { stop(); }

    // The thread starts, and the scripts load, on the first call that needs
    // them: a run whose answers are all stored never pays for either.
    void start()
    {
        const std::lock_guard lock(m_mutex);
        if (m_started || m_stopping)
            return;
        m_started = true;
        m_thread = std::thread([this] { threadMain(); });
    }

    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_stopping = true;
            if (m_js)
                m_js->setInterrupted(true);
            // Never started: nothing will ever load.
            if (!m_started)
                m_loadedPromise.set_value(false);
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    bool waitUntilLoaded()
    {
        start();
        return m_loaded.get();
    }
    const QStringList& languages()
    {
        start();
        m_loaded.wait();
        return m_languages;
    }

    // Runs the work on the engine's thread and waits for it, interrupting it
    // once it has run for longer than the limit. The fallback answers when
    // the engine has stopped.
    template <class T>
    T run(std::function<T(QJSEngine&)> work, T fallback)
    {
        start();
        auto promise = std::make_shared<std::promise<T>>();
        std::future<T> future = promise->get_future();
        std::uint64_t id = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return fallback;
            id = ++m_lastJobId;
            m_jobs.push_back({id, [promise, work = std::move(work)](QJSEngine& engine) { promise->set_value(work(engine)); }});
        }
        m_wake.notify_one();

        bool interrupted = false;
        while (future.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            const std::lock_guard lock(m_mutex);
            if (!interrupted && m_js && m_runningJobId == id && std::chrono::steady_clock::now() - m_runningSince >= m_callTimeLimit) {
                m_js->setInterrupted(true);
                interrupted = true;
            }
        }
        try {
            return future.get();
        } catch (const std::future_error&) {
            // Dropped unrun because the engine stopped.
            return fallback;
        }
    }

private:
    struct Job {
        std::uint64_t id = 0;
        std::function<void(QJSEngine&)> work;
    };

    void threadMain()
    {
        QJSEngine engine;
        {
            const std::lock_guard lock(m_mutex);
            m_js = &engine;
            if (m_stopping)
                engine.setInterrupted(true);
        }
        m_loadedPromise.set_value(load(engine));

        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    break;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_runningJobId = job.id;
                m_runningSince = std::chrono::steady_clock::now();
                engine.setInterrupted(false);
            }
            job.work(engine);
            {
                const std::lock_guard lock(m_mutex);
                m_runningJobId = 0;
                engine.setInterrupted(false);
            }
        }
        const std::lock_guard lock(m_mutex);
        m_jobs.clear();
        m_js = nullptr;
    }

    // The globals "version" and "program", the polyfills, the pack and the
    // wrapper functions, in that order; then the language list.
    bool load(QJSEngine& engine)
    {
        bool ok = true;
        const QJSValue define = engine.evaluate(QStringLiteral(
            "(function (name, value) { Object.defineProperty(this, name, { value: value, writable: false, enumerable: true }); })"));
        for (const auto& [name, value] : {std::pair(QStringLiteral("version"), m_version), std::pair(QStringLiteral("program"), m_program)})
            define.callWithInstance(engine.globalObject(), {QJSValue(name), QJSValue(value)});

        ok = evaluateFile(engine, m_scripts.polyfillsPath) && ok;
        ok = evaluateFile(engine, m_scripts.packPath) && ok;
        for (const char* function : wrapperFunctions)
            ok = evaluateText(engine, QString::fromLatin1(function), QStringLiteral("highlighter")) && ok;

        const QJSValue list = engine.globalObject().property(QStringLiteral("supportedLanguages")).call();
        if (list.isString())
            m_languages = list.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        return ok;
    }

    static bool evaluateFile(QJSEngine& engine, const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            logError(QStringLiteral("Highlighting: cannot read %1: %2").arg(path, file.errorString()));
            return false;
        }
        return evaluateText(engine, QString::fromUtf8(file.readAll()), path);
    }

    static bool evaluateText(QJSEngine& engine, const QString& text, const QString& fileName)
    {
        const QJSValue result = engine.evaluate(text, fileName);
        if (result.isError()) {
            logError(QStringLiteral("Highlighting: %1: %2").arg(fileName, scriptErrorText(result)));
            return false;
        }
        return true;
    }

    const Scripts m_scripts;
    const std::chrono::milliseconds m_callTimeLimit;
    const QString m_version;
    const QString m_program;
    std::promise<bool> m_loadedPromise;
    std::shared_future<bool> m_loaded;
    QStringList m_languages; // written before m_loaded is ready, read after

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_started = false;
    bool m_stopping = false;
    QJSEngine* m_js = nullptr;
    std::uint64_t m_lastJobId = 0;
    std::uint64_t m_runningJobId = 0;
    std::chrono::steady_clock::time_point m_runningSince;
    std::thread m_thread;

public:
    mutable std::mutex languageAnswersMutex;
    QHash<QString, bool> languageAnswers;
};

HighlightJSProvider::Scripts HighlightJSProvider::bundledScripts()
{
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
    for (const char* function : wrapperFunctions)
        version += '\n' + QByteArray(function);
    m_store = std::make_unique<HighlightStore>(std::move(storeFolder), QStringList{scripts.polyfillsPath, scripts.packPath}, version,
                                               scripts.digestsPath);
    m_engine = std::make_unique<Engine>(std::move(scripts), callTimeLimit);
}

HighlightJSProvider::~HighlightJSProvider() { shutDown(); }

void HighlightJSProvider::shutDown() { m_engine->stop(); }

bool HighlightJSProvider::waitUntilLoaded() const { return m_engine->waitUntilLoaded(); }

void HighlightJSProvider::startLoading() const { m_engine->start(); }

bool HighlightJSProvider::supportsLanguage(const QString& language) const
{
    {
        const std::lock_guard lock(m_engine->languageAnswersMutex);
        const auto it = m_engine->languageAnswers.constFind(language);
        if (it != m_engine->languageAnswers.constEnd())
            return *it;
    }
    // The grammars never change once loaded, so each name is asked once.
    std::optional<bool> supported = m_store->supportsLanguage(language);
    if (!supported) {
        supported = m_engine->run<std::optional<bool>>(
            [language](QJSEngine& engine) -> std::optional<bool> {
                const QJSValue result = engine.globalObject().property(QStringLiteral("hasLanguage")).call({QJSValue(language)});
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
    const std::lock_guard lock(m_engine->languageAnswersMutex);
    m_engine->languageAnswers.insert(language, supported.value_or(false));
    return supported.value_or(false);
}

QStringList HighlightJSProvider::supportedLanguages() const
{
    if (std::optional<QStringList> stored = m_store->supportedLanguages())
        return *stored;
    if (!m_engine->waitUntilLoaded())
        return m_engine->languages();
    const QStringList languages = m_engine->languages();
    m_store->storeSupportedLanguages(languages);
    return languages;
}

std::optional<QString> HighlightJSProvider::highlight(const QString& code, const QString& language) const
{
    if (code.size() > maximumCodeLength)
        return std::nullopt;
    const QString name = language.toLower();
    if (std::optional<QString> stored = m_store->highlight(code, name))
        return stored;
    std::optional<QString> html = m_engine->run<std::optional<QString>>(
        [&code, &name](QJSEngine& engine) -> std::optional<QString> {
            const QJSValue result = engine.globalObject().property(QStringLiteral("highlight")).call({QJSValue(name), QJSValue(code)});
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
    if (html)
        m_store->storeHighlight(code, name, *html);
    return html;
}

std::optional<QString> HighlightJSProvider::evaluateJavaScript(const QString& script) const
{
    return m_engine->run<std::optional<QString>>(
        [&script](QJSEngine& engine) -> std::optional<QString> {
            const QJSValue result = engine.evaluate(script);
            if (engine.isInterrupted()) {
                logWarning(QStringLiteral("Highlighting: a script was interrupted: it took too long"));
                return std::nullopt;
            }
            if (result.isError()) {
                logWarning(QStringLiteral("Highlighting: %1").arg(scriptErrorText(result)));
                return std::nullopt;
            }
            return result.toString();
        },
        std::nullopt);
}

} // namespace sm
