#pragma once
// The address of the online video service's embedded player page for a
// video link: the page is asked for its script interface, to hide related
// videos and branding, to start by itself when the video autoplays, at the
// link's start time, and to repeat a one-video playlist when it loops.

#include <QUrl>

#include <optional>

namespace sm {

// "https://www.youtube.com/embed/ID?rel=0&modestbranding=1&showinfo=0&
// showsearch=0&enablejsapi=1&autoplay=A&start=S", followed by
// "&loop=1&playlist=ID" for a looping video; nothing when the link names no
// valid video id.
std::optional<QUrl> embeddedPlayerURL(const QUrl& link, bool loop, bool autoplay);

// Where the player pages come from: the service's web host over https.
QUrl embeddedPlayerOrigin();
// Only for tests, which serve a fake player page from a local server; an
// empty URL restores the service's host.
void setEmbeddedPlayerOriginForTesting(const QUrl& origin);

} // namespace sm
