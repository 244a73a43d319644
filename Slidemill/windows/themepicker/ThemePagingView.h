#pragma once
// Pages side by side, one shown at a time: the theme picker's pager. It
// holds a list of arranged objects (one per page) and the selected index;
// page widgets are made through its delegate under an identifier, reused
// for other pages under the same identifier, and prepared with their
// page's object before they show. Moving to another page slides the old
// page out and the new one in over 0.25 s; a horizontal wheel or swipe
// moves one page.
//
// Main thread only.

#include <QAbstractAnimation>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace sm {

class ThemePagingView : public QWidget {
    Q_OBJECT
public:
    struct Delegate {
        std::function<QString(std::size_t object)> identifierForObject;
        std::function<QWidget*(const QString& identifier)> viewForIdentifier;
        std::function<void(QWidget* view, std::size_t object)> prepareView;
        // After a page move the user started (wheel), once it has ended.
        std::function<void()> didEndLiveTransition;
    };

    explicit ThemePagingView(QWidget* parent = nullptr);

    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

    const std::vector<std::size_t>& arrangedObjects() const { return m_arrangedObjects; }
    // Keeps the selected index when it is still in the list (else the last
    // page) and prepares the shown page again.
    void setArrangedObjects(std::vector<std::size_t> objects);
    std::size_t selectedIndex() const { return m_selectedIndex; }
    // Shows that page at once.
    void setSelectedIndex(std::size_t index);
    // Slides to that page, then calls the completion; an index past the
    // pages does nothing.
    void animateToSelectedIndex(std::size_t index, std::function<void()> completion = {});
    // Ends a running slide at once, with the new page in place.
    void completeTransition();
    bool isTransitioning() const { return m_transition != nullptr; }
    void navigateForward();
    void navigateBack();

    // The page shown (the incoming one during a slide).
    QWidget* selectedView() const { return m_current.data(); }

    void setTransitionDuration(int milliseconds) { m_transitionMilliseconds = milliseconds; }

signals:
    void frameChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* takeView(std::size_t object);
    void recycle(QWidget* view);
    void showCurrent();
    void liveNavigate(std::size_t index);

    Delegate m_delegate;
    std::vector<std::size_t> m_arrangedObjects;
    std::size_t m_selectedIndex = 0;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_outgoing;
    std::map<QString, std::vector<QPointer<QWidget>>> m_idleViews;
    QPointer<QAbstractAnimation> m_transition;
    std::function<void()> m_transitionCompletion;
    int m_transitionMilliseconds = 250;
    double m_wheelAccumulation = 0;
};

} // namespace sm
