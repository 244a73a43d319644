#pragma once
// What a script engine thread runs its jobs on: one script engine and the
// scripts it loads. Made, loaded, used and destroyed on that thread only.

#include <QJSEngine>

namespace sm {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual QJSEngine& engine() = 0;
    // Evaluates the scripts; false (with a log line) when any failed.
    virtual bool load() = 0;
};

} // namespace sm
