#pragma once
// Links to the online video service: whether a URL is one, and the video id
// and start time it names.

#include <QString>
#include <QUrl>

#include <optional>

namespace sm::URLYouTube {

// The service's hosts.
inline constexpr char mainDomain[] = "youtube.com";
inline constexpr char shortLinkDomain[] = "youtu.be";
inline constexpr char webHost[] = "www.youtube.com";
inline constexpr char imageHost[] = "img.youtube.com";

// The host ends with the main or the short-link domain.
bool brk_isYouTubeURL(const QUrl& url);
// The "v" parameter on the main domain, the first path component on the
// short-link host; nothing otherwise, and nothing when the id holds
// characters that video ids never use (it goes into other URLs).
std::optional<QString> brk_youTubeVideoId(const QUrl& url);
// Seconds from the "t" parameter, else the fragment; 0 when neither.
long long brk_youTubeStartTime(const QUrl& url);
// "90", "1m30s", "1h2m3s", "2M": seconds; 0 for anything else.
long long brk_secondsForStartTimeString(const std::optional<QString>& text);

// The characters of a video id: letters, digits, "-" and "_".
bool isValidVideoId(const QString& id);

} // namespace sm::URLYouTube
