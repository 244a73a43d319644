#pragma once
// A view whose content is drawn at a scale of its own: the fitting of a
// slide's content shrinks such views by setting that scale. Text views of
// the interface and the slide's element items both adopt it, so it lives
// below either of them.

namespace sm {

class ContentFittingView {
public:
    virtual ~ContentFittingView() = default;
    virtual double contentScale() const = 0;
    virtual void setContentScale(double scale) = 0;
};

} // namespace sm
