/*
 * Settles which tags, metadata keys and commands the Markdown parser accepts. SlideDeckParser owns
 * that parser and registers itself as its delegate, so the parser's questions come back here and
 * are answered from the key provider. Keys are lower-cased before the lookup, so a provider has to
 * list its own in lower case.
 */
#include "model/SlideDeckParser.h"

#include "foundation/RezovadorIdeConfiguration.h"

namespace sm {

DefaultConfigurationKeysProvider::DefaultConfigurationKeysProvider()
    : m_themeOverrideEnabled([] { return RezovadorIdeConfiguration().themeOverrideEnabled(); })
{
}

DefaultConfigurationKeysProvider::DefaultConfigurationKeysProvider(std::function<bool()> themeOverrideEnabled)
    : m_themeOverrideEnabled(std::move(themeOverrideEnabled))
{
}

QStringList DefaultConfigurationKeysProvider::commandKeys() const
{
    return {QStringLiteral("autoscale"), QStringLiteral("build-lists"), QStringLiteral("hide-footer")};
}

QStringList DefaultConfigurationKeysProvider::keyValueCommandKeys() const
{
    // "autoscale", "build-lists" and "hide-footer" stand in both lists, so they pass bare or with
    // a value; "slidenumbers" passes only with one.
    QStringList keys{QStringLiteral("slidenumber"), QStringLiteral("slidenumbers"), QStringLiteral("autoscale"),
                     QStringLiteral("build-lists"), QStringLiteral("hide-footer"), QStringLiteral("slidecount")};
    // An empty function counts as off; calling it without this test would throw.
    if (m_themeOverrideEnabled && m_themeOverrideEnabled())
        keys << QStringLiteral("background-color") << QStringLiteral("text-color") << QStringLiteral("accent-color");
    return keys;
}

QStringList DefaultConfigurationKeysProvider::keyValueMarkdownableCommandKeys() const
{
    return {QStringLiteral("footer")};
}

SlideDeckParser::SlideDeckParser() : SlideDeckParser(std::make_shared<DefaultConfigurationKeysProvider>())
{
}

SlideDeckParser::SlideDeckParser(std::shared_ptr<const ConfigurationKeysProvider> keys,
                                 std::optional<MarkdownExtensionSwitches> switches)
    : m_parser(switches ? std::make_unique<MarkdownParser>(*switches) : std::make_unique<MarkdownParser>()),
      m_keys(std::move(keys))
{
    // The parser is given this object's own address, which a copy would not share; hence the
    // deleted copy operations.
    m_parser->setDelegate(this);
}

MarkdownElementList SlideDeckParser::parseMarkdownString(const QString& text, const QUrl& baseURL)
{
    return m_parser->parse(text, baseURL);
}

bool SlideDeckParser::shouldIncludeTagWithName(const QString& name)
{
    // Tag names are compared exactly, with no lower-casing as for keys.
    return name == QLatin1String("sub") || name == QLatin1String("br") || name == QLatin1String("a")
        || name == QLatin1String("sup");
}

bool SlideDeckParser::shouldParseContentOfTagWithName(const QString&)
{
    return false;
}

bool SlideDeckParser::shouldParseMetadataWithKey(const QString& key)
{
    const QString k = key.toLower();
    // "footer" and "theme" are added here because the provider's list of keys with values lacks
    // them: "Theme" passes as metadata, but not as a command.
    return m_keys->keyValueCommandKeys().contains(k) || k == QLatin1String("footer") || k == QLatin1String("theme");
}

bool SlideDeckParser::shouldParseCommandWithKey(const QString& key)
{
    return m_keys->commandKeys().contains(key.toLower());
}

bool SlideDeckParser::shouldParseCommandWithKey(const QString& key, const QString&)
{
    return m_keys->keyValueCommandKeys().contains(key.toLower());
}

bool SlideDeckParser::shouldTransformCommandValueToMarkdownWithKey(const QString& key, const QString&)
{
    return m_keys->keyValueMarkdownableCommandKeys().contains(key.toLower());
}

} // namespace sm
