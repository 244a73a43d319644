#pragma once
// Reads a presentation text into its top-level Markdown elements, deciding
// which inline HTML tags, metadata keys and slide commands a presentation
// may use. A new parser serves each read of a document, on the reading
// thread.

#include "markdown/MarkdownElement.h"
#include "markdown/MarkdownParser.h"
#include "markdown/MarkdownParserDelegate.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace sm {

// The accepted keys.
class ConfigurationKeysProvider {
public:
    virtual ~ConfigurationKeysProvider() = default;
    // Commands accepted without a value.
    virtual QStringList commandKeys() const = 0;
    // Commands accepted with a value, and (with "footer" and "theme") the
    // metadata keys.
    virtual QStringList keyValueCommandKeys() const = 0;
    // Commands whose value is parsed as Markdown.
    virtual QStringList keyValueMarkdownableCommandKeys() const = 0;
};

// The program's keys; the colour keys only while theme overrides are on
// (read at every call, so a change applies from the next read).
class DefaultConfigurationKeysProvider : public ConfigurationKeysProvider {
public:
    // Reads the switch from the user's configuration.
    DefaultConfigurationKeysProvider();
    // Asks the function (tests, tools).
    explicit DefaultConfigurationKeysProvider(std::function<bool()> themeOverrideEnabled);

    QStringList commandKeys() const override;
    QStringList keyValueCommandKeys() const override;
    QStringList keyValueMarkdownableCommandKeys() const override;

private:
    std::function<bool()> m_themeOverrideEnabled;
};

class SlideDeckParser : public MarkdownParserDelegate {
public:
    SlideDeckParser();
    // With other keys or extension switches (tests, tools).
    explicit SlideDeckParser(std::shared_ptr<const ConfigurationKeysProvider> keys,
                             std::optional<MarkdownExtensionSwitches> switches = std::nullopt);
    SlideDeckParser(const SlideDeckParser&) = delete;
    SlideDeckParser& operator=(const SlideDeckParser&) = delete;

    MarkdownElementList parseMarkdownString(const QString& text, const QUrl& baseURL);

    const MarkdownParser& parser() const { return *m_parser; }
    const ConfigurationKeysProvider& configurationKeysProvider() const { return *m_keys; }

    bool shouldIncludeTagWithName(const QString& name) override;
    bool shouldParseContentOfTagWithName(const QString& name) override;
    bool shouldParseMetadataWithKey(const QString& key) override;
    bool shouldParseCommandWithKey(const QString& key) override;
    bool shouldParseCommandWithKey(const QString& key, const QString& value) override;
    bool shouldTransformCommandValueToMarkdownWithKey(const QString& key, const QString& value) override;

private:
    std::unique_ptr<MarkdownParser> m_parser;
    std::shared_ptr<const ConfigurationKeysProvider> m_keys;
};

} // namespace sm
