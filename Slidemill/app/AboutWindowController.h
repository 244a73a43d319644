#pragma once
// The about window: the program's icon, a heading (name, version, an empty
// line, the copyright line) and the credits of the software and fonts that
// come with the program. The credits are read from the resource
// "Credits.html" and normalised: every run keeps only its font size, set in
// the application font, so colours, links and styles of the file are
// dropped; each paragraph is centred with 15 points after it.

#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace sm {

class AboutWindowController : public QObject {
    Q_OBJECT
public:
    static inline const QString CopyrightLine = QStringLiteral("Copyright \u00A9 2026 the Slidemill developers. Released under the GPL.");

    // The credits of the resource unless a file is given.
    explicit AboutWindowController(QString creditsPath = QString(), QObject* parent = nullptr);
    ~AboutWindowController() override;

    QWidget& window() const { return *m_window; }
    void showWindow();

    // The heading and the credits as the window shows them.
    static std::unique_ptr<QTextDocument> headingText();
    static std::unique_ptr<QTextDocument> creditsText(const QString& html);

    QTextEdit& creditsView() const { return *m_creditsView; }
    QTextEdit& headingLabel() const { return *m_headingLabel; }

private:
    std::unique_ptr<QWidget> m_window;
    QLabel* m_appIcon = nullptr;
    QTextEdit* m_headingLabel = nullptr;
    QTextEdit* m_creditsView = nullptr;
};

} // namespace sm
