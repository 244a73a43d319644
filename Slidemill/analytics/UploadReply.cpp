/*
 * Judges network replies by HTTP status and network error, and prepares the request for a gzip
 * JSON upload.
 */
#include "analytics/UploadReply.h"

#include <QMetaEnum>

namespace sm::UploadReply {

bool delivered(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int code = status.toInt();
    // Both tests are needed: a connection that breaks off after a 200 header has a good status but
    // an error.
    return reply.error() == QNetworkReply::NoError && code >= 200 && code < 300;
}

QString failureDescription(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        return QStringLiteral("HTTP %1").arg(status.toInt());
    // Without a status there was no HTTP answer, so the error's enumerator name is used, such as
    // ConnectionRefusedError.
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error()));
}

QNetworkRequest gzipJsonRequest(const QUrl& url, int transferTimeoutMs)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    // Only declares the encoding; the body sent with this request must already be gzip.
    request.setRawHeader(QByteArrayLiteral("Content-Encoding"), QByteArrayLiteral("gzip"));
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

} // namespace sm::UploadReply
