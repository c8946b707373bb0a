#pragma once

// Series that draw points and lines: the point-and-line series and the event-fed line series, which holds
// no data of its own and asks its owner for every point each time it is drawn.

#include "reports/xpl_data.h"
#include "reports/xpl_def.h"

#include <functional>

class Tbx_DrawPoints : public Tbx_DataSeries {
public:
    using TDrawCustomPointEvent = std::function<void(Tbx_DrawPoints* DS, double xv, double yv, int x, int y)>;

    explicit Tbx_DrawPoints(QObject* Owner = nullptr);
    ~Tbx_DrawPoints() override;

    Tbx_PointAttr& PointAttr() { return FPointAttr; }
    void SetPointAttr(const Tbx_PointAttr& Value) { FPointAttr.Assign(Value); }
    Tbx_LineAttr& LineAttr() { return FLineAttr; }
    void SetLineAttr(const Tbx_LineAttr& Value);

    // Nothing at run time: the sample drawn at design time has no place here.
    void Draw() override {}
    void DrawLegendSample(QPainter& Canvas, const TRect& R) override;
    // Chooses the point painter when the points changed; repaints the field in any case.
    virtual void AttrChanged(bool PointsChanged);

    QPainter* Canvas = nullptr; // the plot's DrawCanvas, or the legend's canvas
    bool InLegend = false;
    TDrawCustomPointEvent OnDrawCustomPoint;

protected:
    using TPointPainter = void (Tbx_DrawPoints::*)(int x, int y);
    void PaintPoint(double xv, double yv, int x, int y);
    // The points, when one picture serves them all (not for custom points or patterned fills): the point
    // painted with the canvas's pen and brush, and the pixel of the point in it.
    bool PointPicture(QImage& Picture, QPoint& Origin);
    TPointPainter PointPainter = &Tbx_DrawPoints::PaintRectangle;

private:
    void PaintRectangle(int x, int y);
    void PaintEllipse(int x, int y);
    void PaintDiamond(int x, int y);
    void PaintCross(int x, int y);
    void PaintTriangle(int x, int y);
    void PaintDownTriangle(int x, int y);

    Tbx_PointAttr FPointAttr;
    Tbx_LineAttr FLineAttr;
};

class Tbx_ndsXYLine : public Tbx_DrawPoints {
public:
    using TbxGetXYCountEvent = std::function<void(Tbx_ndsXYLine& DS)>;
    using TbxGetXYEvent = std::function<void(Tbx_ndsXYLine& DS, int idx)>;
    using TbxGetMinMaxEvent = std::function<bool(Tbx_ndsXYLine& DS, double& V)>;

    explicit Tbx_ndsXYLine(QObject* Owner = nullptr) : Tbx_DrawPoints(Owner) {}

    void Draw() override;
    bool GetXMin(double& V) override { return OnGetXMin && OnGetXMin(*this, V); }
    bool GetXMax(double& V) override { return OnGetXMax && OnGetXMax(*this, V); }
    bool GetYMin(double& V) override { return OnGetYMin && OnGetYMin(*this, V); }
    bool GetYMax(double& V) override { return OnGetYMax && OnGetYMax(*this, V); }

    TbxGetXYCountEvent OnGetXYCount;
    TbxGetXYEvent OnGetXY;
    TbxGetMinMaxEvent OnGetXMin;
    TbxGetMinMaxEvent OnGetXMax;
    TbxGetMinMaxEvent OnGetYMin;
    TbxGetMinMaxEvent OnGetYMax;

    // Filled by the handlers.
    int XYCount = 0;
    double XV = 0;
    double YV = 0;
};
