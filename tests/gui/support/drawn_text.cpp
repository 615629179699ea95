/*
 * Collects each piece of text a widget paints, with the rectangle it covers, by rendering the
 * widget into a paint device that draws nothing. drawnTexts makes a TextRecorder of the widget's
 * size, and render() sends the painting through that recorder's engine. The engine tracks the
 * current transform from state updates and maps each text item's box through it. The list is read
 * back once rendering has finished.
 */
#include "support/drawn_text.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QScreen>
#include <QWidget>
#include <climits>

namespace guitest {

namespace {

// A paint engine that draws nothing and keeps each text item with the place it was asked for.
// It claims every feature, so QPainter hands it text as text instead of turning it into paths.
class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only transform changes are kept, so text painted with an offset, such as inside a child
    // widget, is recorded where it appears on the recorder.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) {
            transform_ = state.transform();
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // p is the start of the baseline, so the box reaches ascent above it and descent below it:
        // p=(10,20), ascent 12, descent 3, width 40 gives (10,8,40,15).
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        texts.append({item.text(), transform_.mapRect(box)});
    }

    // Images, paths and polygons are ignored, so only text reaches the list.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

private:
    QTransform transform_;
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    QList<DrawnText> texts() const { return engine_.texts; }

protected:
    // The screen's resolution, so that text is laid out as it is for the screen.
    int metric(PaintDeviceMetric metric) const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Falls back to 96 dpi without a screen; at 96 dpi a width of 96 pixels reports 25 mm.
        const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return qRound(size_.width() * 25.4 / dpi);
            case PdmHeightMM:
                return qRound(size_.height() * 25.4 / dpi);
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    // Mutable because the const paintEngine() hands out a non-const pointer to it.
    mutable TextRecordingEngine engine_;
};

}  // namespace

// Texts come back in the order they were painted.
QList<DrawnText> drawnTexts(QWidget* widget) {
    TextRecorder recorder(widget->size());
    widget->render(&recorder);
    return recorder.texts();
}

}  // namespace guitest
