#pragma once
// Answers what a later start of the program asks of the running one: open
// files (none: show the program again), present or rehearse a talk (opened
// first when needed), read or move the slide of an open talk, and switch the
// floating window. Every refusal is one "slidemill: …" line with status 1.
// Main thread only.

#include "commands/InstanceRequest.h"

#include <functional>

namespace sm {

class Document;
class DocumentController;
class FloatingWindowManager;

class InstanceRequestHandler {
public:
    struct Program {
        DocumentController& documents;
        // Null while the program is still starting.
        std::function<FloatingWindowManager*()> floatingWindowManager;
        // Started again without files; whether a window is shown.
        std::function<void(bool hasVisibleWindows)> reopen;
    };

    explicit InstanceRequestHandler(Program program);

    InstanceReply handle(const InstanceRequest& request);

private:
    // Opens the talk and applies its first deck before it is asked.
    Document* openForScript(const QString& path, QString* error);

    Program m_program;
};

} // namespace sm
