#pragma once
// Folder access for the files that media elements show. Elements are made
// on the thread that reads the document, so both calls may come from any
// thread; the folder-access service guards its own state.

#include <QUrl>

namespace sm {

void startAccessingMediaURL(const QUrl& url);
void stopAccessingMediaURL(const QUrl& url);

} // namespace sm
