// Start to first styled deck: each iteration starts `slidemill-dump deck FILE
// --styles` on a four-slide talk in one theme and waits for its output.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const char* const kTalk = R"(theme: Work, 2
footer: A talk *about* things

# A title slide

---

# Points

- **Strong** words and *emphasis*
- A [link](https://example.org) and `code`
    - nested detail

---

> A quote worth quoting.
> -- Someone

---

## Code

```swift
let x = 1
```
)";

// The talk is written once, before the loop, so an iteration times only the child process and the
// check of its output.
void startToFirstStyledDeck(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talk.md"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(kTalk) < 0) {
        state.SkipWithError("cannot write the talk");
        return;
    }
    // Closing flushes QFile's buffer; without it the child could read an empty or cut-off talk.
    file.close();
    const QStringList arguments = {QStringLiteral("deck"), path, QStringLiteral("--styles")};
    for (auto _ : state) {
        QProcess dump;
        // The child's error messages go straight to this program's error stream and stay out of
        // the output searched below.
        dump.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dump.start(QStringLiteral(SLIDEMILL_DUMP), arguments);
        // Waits at most 30 seconds; the answer is also false when the program could not be
        // started.
        const bool finished = dump.waitForFinished(30000);
        const QByteArray output = dump.readAllStandardOutput();
        // Check the work before trusting its time.
        if (!finished || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0
            || !output.contains("\"attributed\"")) {
            state.SkipWithError("the dump failed or printed no styled text");
            return;
        }
        benchmark::DoNotOptimize(output.size());
    }
}
// The work happens in another process, so wall time is measured instead of this process's CPU
// time. At 100 ms a start, three seconds give about 30 iterations.
BENCHMARK(startToFirstStyledDeck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
