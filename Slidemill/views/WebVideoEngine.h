#pragma once
// The web engine of the online-video player. One profile serves every
// player page of the process: kept off the record (no cookies, cache or
// history on disk), made when the first player page is, and never deleted,
// so that it outlives every page made with it.

class QWebEngineProfile;

namespace sm {

QWebEngineProfile* webVideoProfile();
// Whether the profile, and with it the engine, was made yet.
bool webVideoProfileExists();

} // namespace sm
