// The context of every event: device identifier, system version, program
// version and variant.
#include "AnalyticsTestSupport.h"

#include "analytics/AnalyticsContextProvider.h"
#include "analytics/DeviceIdentifier.h"

#include <QFile>

using namespace sm;
using namespace sm::test;

namespace {

// Checks how raw system facts become the event context, from the single conversions up to the
// finished dictionary. The variant and version tests call static functions with tables of input
// and expected text. The fixture's tests write machine id files into its own directory and pass
// their paths in, so the results do not depend on the machine that runs them. The last test puts
// the same conversions together through a provider with fixed sources.
class Context : public SettingsFixture {
protected:
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = filePath(name);
        QFile file(path);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The file closes as it goes out of scope, so the content is on disk before the caller
        // uses the path. Writing the same name again replaces the old content.
        return path;
    }
};

} // namespace

TEST(ContextVariant, FromTheBundleIdentifier)
{
    // The marker may stand anywhere and in any case, as in "a-NIGHTLY build". Without one, even
    // for an empty identifier, the result is "App Store".
    const std::pair<const char*, const char*> rows[] = {
        {"vov.brackenworks.slidemill", "App Store"},
        {"vov.brackenworks.slidemill-x-beta", "Beta"},
        {"x-beta", "Beta"},
        {"a-NIGHTLY build", "Nightly Build"},
        {"", "App Store"},
    };
    for (const auto& [bundle, variant] : rows)
        EXPECT_EQ(AnalyticsContextProvider::variantForBundleIdentifier(QString::fromLatin1(bundle)),
                  QLatin1String(variant))
            << bundle;
}

TEST(ContextOsVersion, ThreeNumbers)
{
    // Parts are read as numbers, so "04" becomes 4. Missing or unreadable parts become 0, and a
    // fourth part is cut off.
    const std::pair<const char*, const char*> rows[] = {
        {"12", "12.0.0"}, {"22.04", "22.4.0"}, {"6.1.2.9", "6.1.2"}, {"n/a", "0.0.0"}, {"", "0.0.0"}, {"13.x", "13.0.0"},
    };
    for (const auto& [product, version] : rows)
        EXPECT_EQ(AnalyticsContextProvider::osVersionFromProductVersion(QString::fromLatin1(product)),
                  QLatin1String(version))
            << product;
}

TEST_F(Context, DeviceIdentifierIsAKeyedHashOfTheMachineId)
{
    const QByteArray machineId = "0123456789abcdef0123456789abcdef";
    const QString good = writeFile(QStringLiteral("good"), machineId + "\n");
    // A fixed value and not one computed here, so that a change to the hash cannot pass unnoticed.
    const QString expected = QStringLiteral("90f176db97a47eb759197d8fd0c1dd8a");
    const QString id = DeviceIdentifier::fromMachineIdFiles({good});
    EXPECT_EQ(id.size(), 32);
    EXPECT_EQ(id, id.toLower());
    EXPECT_NE(id, QString::fromLatin1(machineId));
    EXPECT_EQ(id, expected) << "the key or the hash changed: every machine would get a new identifier";

    struct Row {
        const char* name;
        QByteArray content;
    };
    // A valid id is exactly 32 hex digits: the rows go one digit below, one above, and swap the
    // last digit for a "g".
    const Row bad[] = {
        {"uninitialized", "uninitialized\n"},
        {"empty", ""},
        {"31 digits", "0123456789abcdef0123456789abcde\n"},
        {"33 digits", "0123456789abcdef0123456789abcdef0\n"},
        {"not hex", "0123456789abcdef0123456789abcdeg\n"},
    };
    for (const Row& row : bad) {
        SCOPED_TRACE(row.name);
        const QString path = writeFile(QString::fromLatin1(row.name), row.content);
        EXPECT_EQ(DeviceIdentifier::fromMachineIdFiles({path}), QString());
        // The next file is tried when the first holds no id.
        EXPECT_EQ(DeviceIdentifier::fromMachineIdFiles({path, good}), expected);
    }
    // QString treats null and empty as equal, so these checks accept either.
    EXPECT_EQ(DeviceIdentifier::fromMachineIdFiles({filePath(QStringLiteral("missing"))}), QString());
    EXPECT_EQ(DeviceIdentifier::fromMachineIdFiles({}), QString());
}

TEST_F(Context, TheContextDictionary)
{
    const QString machine = writeFile(QStringLiteral("machine-id"), "0123456789abcdef0123456789abcdef\n");
    AnalyticsContextProvider provider(AnalyticsContextSources{
        {machine}, QStringLiteral("vov.brackenworks.slidemill-beta"), std::nullopt, QStringLiteral("22.04")});
    // This call has to come before the file is rewritten below, as it is what makes the provider
    // read and keep the identifier.
    const QVariantMap context = provider.analyticsContext();
    EXPECT_EQ(context.keys(), (QStringList{"application", "device"}));
    const QVariantMap device = context.value(QStringLiteral("device")).toMap();
    EXPECT_EQ(device.value(QStringLiteral("id")).toString(), QStringLiteral("90f176db97a47eb759197d8fd0c1dd8a"));
    EXPECT_EQ(device.value(QStringLiteral("osVersion")).toString(), QStringLiteral("22.4.0"));
    const QVariantMap application = context.value(QStringLiteral("application")).toMap();
    // The program version was given as nullopt and reads back as an empty string.
    EXPECT_EQ(application.value(QStringLiteral("version")).toString(), QString());
    EXPECT_EQ(application.value(QStringLiteral("variant")).toString(), QStringLiteral("Beta"));
    // The identifier is kept: a changed file is not read again.
    writeFile(QStringLiteral("machine-id"), "ffffffffffffffffffffffffffffffff\n");
    EXPECT_EQ(provider.deviceIdentifier(), QStringLiteral("90f176db97a47eb759197d8fd0c1dd8a"));
}
