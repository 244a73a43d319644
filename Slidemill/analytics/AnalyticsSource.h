#pragma once
// A controller that commands can come from and that names itself in usage
// events ("slidesView" for the slides grid, "libraryView" for the library).

#include <QString>

namespace sm {

class AnalyticsSource {
public:
    virtual ~AnalyticsSource() = default;
    virtual QString analyticsSourceName() const = 0;
};

} // namespace sm
