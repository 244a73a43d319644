#pragma once
// slidemill-dump assets FILE [--load]
// Each slide's assets with their cache formats, the cache file of every
// format and whether it is there. --load loads them as a presentation does,
// prints each progress notification and the list again, and fails when an
// asset is still missing afterwards.

#include "model/SlideDeck.h"
#include "themes/Theme.h"

#include <QString>
#include <QStringList>

namespace sm {
class AssetCache;
}

namespace sm::dump {

// The listing of the deck's assets in the cache.
QString assetListing(const SlideDeck& deck, const Theme& theme, const AssetCache& cache, bool* anyMissing = nullptr);
// Answers the exit code.
int runAssetDump(const QStringList& args);

} // namespace sm::dump
