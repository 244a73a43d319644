// What `slidemill-dump analytics` shows.
#include "AnalyticsDump.h"

#include "foundation/RezovadorIdeConfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace sm;

// The expected values come from the configuration itself, so the test holds whether or not the
// services are set up where it runs.
TEST(AnalyticsDump, ServicesDeviceAndOneRecordPerOperation)
{
    const QJsonObject dump = dump::analyticsDump();
    const RezovadorIdeConfiguration configuration;
    const QJsonObject configured = dump[QStringLiteral("configured")].toObject();
    EXPECT_EQ(configured[QStringLiteral("collector")].toBool(), configuration.collectorConfigured());
    EXPECT_EQ(configured[QStringLiteral("outsideService")].toBool(), configuration.keenServiceConfigured());

    // The device id is either empty or exactly 32 lowercase hex digits; the group is optional for
    // the empty case.
    static const QRegularExpression deviceId(QStringLiteral("^([0-9a-f]{32})?$"));
    EXPECT_TRUE(deviceId.match(dump[QStringLiteral("deviceId")].toString()).hasMatch());

    const QJsonArray records = dump[QStringLiteral("records")].toArray();
    // begin, the 27 operations of the catalogue, end.
    ASSERT_EQ(records.size(), 29);
    EXPECT_EQ(records.first()[QStringLiteral("event")].toString(), QStringLiteral("begin"));
    EXPECT_EQ(records[1][QStringLiteral("event")].toString(), QStringLiteral("appInstall"));
    EXPECT_EQ(records.last()[QStringLiteral("event")].toString(), QStringLiteral("end"));

    const QByteArray text = QJsonDocument(dump).toJson();
    // The dump must not print the key or the project id anywhere. Empty values are skipped because
    // every text contains the empty string.
    if (!configuration.keenWriteKey().isEmpty()) {
        EXPECT_FALSE(text.contains(configuration.keenWriteKey().toLatin1()));
    }
    if (!configuration.keenProjectID().isEmpty()) {
        EXPECT_FALSE(text.contains(configuration.keenProjectID().toLatin1()));
    }
}
