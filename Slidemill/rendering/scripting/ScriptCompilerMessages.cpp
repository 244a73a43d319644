/*
 * Installs a process-wide Qt logging filter that mutes one category and hands all others to the
 * filter that was installed before it.
 */
#include "rendering/scripting/ScriptCompilerMessages.h"

#include <QLoggingCategory>

#include <mutex>

namespace sm {

namespace {

QLoggingCategory::CategoryFilter previousCategoryFilter = nullptr;

void silenceScriptCompiler(QLoggingCategory* category)
{
    if (qstrcmp(category->categoryName(), "qt.qml.compiler") == 0) {
        // Critical messages of this category are not switched off here.
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtWarningMsg, false);
        return;
    }
    if (previousCategoryFilter)
        previousCategoryFilter(category);
}

} // namespace

void silenceScriptCompilerMessages()
{
    static std::once_flag once;
    std::call_once(once, [] { previousCategoryFilter = QLoggingCategory::installFilter(&silenceScriptCompiler); });
}

} // namespace sm
