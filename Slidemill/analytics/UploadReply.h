#pragma once
// What counts as a delivered upload: a finished request answered with a
// 2xx status. Redirects are not followed, so a 3xx counts as not delivered,
// like any other status, a reset or a time-out.

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

namespace sm::UploadReply {

bool delivered(const QNetworkReply& reply);
// "HTTP 503" or the network error's name, for warnings (never the address).
QString failureDescription(const QNetworkReply& reply);
// The request settings both uploads share: JSON in gzip, the time-out given,
// redirects not followed.
QNetworkRequest gzipJsonRequest(const QUrl& url, int transferTimeoutMs);

} // namespace sm::UploadReply
