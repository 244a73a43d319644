#pragma once
// A paint device whose engine counts the transformations, clips and texts
// the painter hands it. A PDF page writes a graphics state for every
// transformation its engine is handed, and every clip path again for each
// clip, so the counts are what a drawing adds to a page besides its glyphs.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>

namespace sm::test {

class TransformCountingEngine : public QPaintEngine {
public:
    TransformCountingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            ++transforms;
        if (state.state() & (QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipEnabled))
            ++clips;
        ++states;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
    Type type() const override { return QPaintEngine::User; }

    int transforms = 0;
    int clips = 0;
    // Every time the painter hands the engine a changed state.
    int states = 0;
    int texts = 0;
};

class TransformCountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

    QSize size{1000, 1000};
    mutable TransformCountingEngine engine;
};

} // namespace sm::test
