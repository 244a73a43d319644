#pragma once
// The commands that talk to the running program: slide, position and
// floating-window hand their request to it and exit with the status it
// answers, or say that no program is running and exit 1. sendRequest is
// also how the window program's commands (opening files, present, rehearse)
// reach a running program before they start one themselves.

#include "commands/InstanceRequest.h"

#include <QStringList>

#include <functional>

namespace sm::app {

// Starts the program with the request when none answered; its exit status.
using StartProgram = std::function<int(const InstanceRequest& request, const QByteArray& requestLine)>;

// Sends the verb and arguments to the running program and returns the
// status it answers, printing its output. Without a running program, start
// runs when given; otherwise that is said and the status is 1.
int sendRequest(const QString& verb, const QStringList& arguments, const StartProgram& start = {});

// The reply's output on standard output (status 0) or standard error.
void printReply(const InstanceReply& reply);

// slide FILE [INDEX], position FILE OFFSET, floating-window [on|off].
int slideCommand(const QStringList& arguments);
int positionCommand(const QStringList& arguments);
int floatingWindowCommand(const QStringList& arguments);

} // namespace sm::app
