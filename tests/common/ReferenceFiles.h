#pragma once
// Reference files: what a stage of the program made of a fixture, kept in
// the repository (tests/<layer>/reference/) and compared as text. On a
// mismatch the test fails with a unified diff and the actual output is
// written under the build folder (test-output/, same relative path), so it
// can be inspected or copied. With SLIDEMILL_UPDATE_REFERENCES=1 in the
// environment the actual output replaces the reference instead, and the
// test passes: scripts/update-references runs the tests so.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/SourceLocation.h"
#include <string>

namespace sm::test {

// A path relative to the source tree ("tests/model/data/x.md") as an
// absolute path; absolute paths are answered as they are.
QString sourcePath(const QString& path);
// Where a failing test writes its actual output for the reference at the
// path: test-output/<path> under the build folder (the file name alone for
// an absolute path).
QString testOutputPath(const QString& referencePath);
// Whether SLIDEMILL_UPDATE_REFERENCES=1 is set.
bool updatingReferences();
// Success when the running test has "Reference" or "Golden" in its suite or
// test name: scripts/update-references runs only such tests, so a
// comparison anywhere else would never have its stored file renewed.
::testing::AssertionResult namedForReferenceUpdates();

// The text of a file in the source tree (UTF-8); fails the test and
// answers an empty string when the file cannot be read.
QString readSourceFile(const QString& path);

// The names of the files in a folder of the source tree that match the
// patterns ("*.md"), sorted.
QStringList fixtureNames(const QString& folder, const QStringList& patterns);
// A GoogleTest name for a file name: letters and digits kept, everything
// else an underscore ("every-slide.md" → "every_slide_md").
std::string testNameOf(const QString& name);
// Fails for each file of the reference folder that is not among the
// expected names: a reference whose fixture was removed or renamed would
// otherwise stay behind unnoticed. Update mode removes such files.
void expectNoStrayReferences(const QString& referenceFolder, const QStringList& expectedNames);

// Success when the actual text equals the reference file byte for byte
// (as UTF-8); otherwise a failure carrying `diff -u` of reference and
// actual. See above for update mode.
::testing::AssertionResult matchesReference(const QString& actual, const QString& referencePath);
// Reports a mismatch at the caller's line.
void expectMatchesReference(const QString& actual, const QString& referencePath,
                            SourceLocation where = SourceLocation::current());

} // namespace sm::test
