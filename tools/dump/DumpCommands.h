#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sm::dump {

struct Command {
    QString name;
    QString summary;
    // Runs with the arguments after the command name; answers the exit code.
    std::function<int(const QStringList&)> run;
};

const std::vector<Command>& commands();

} // namespace sm::dump
