#pragma once
// Makes one cache format of an asset from its local source (a down-sampled
// image, a movie's still frame, a rendered formula). The asset cache keeps
// one producer per format and starts a job for each missing format of a
// request; the job may run anywhere and calls done exactly once, from any
// thread, when it has ended, whether or not a file was written.

#include "model/AssetInfo.h"

#include <QUrl>

#include <functional>

namespace sm {

class AssetFormatProducer {
public:
    virtual ~AssetFormatProducer() = default;
    virtual void start(const AssetInfo& asset, const QUrl& localSource, const QUrl& destination,
                       std::function<void()> done)
        = 0;
};

} // namespace sm
