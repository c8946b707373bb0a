#pragma once

// The XY plot control: four axes, the series and markers drawn on its field, the layout of axes and field,
// painting directly or through an off-screen buffer, auto-scaling to the series, and zooming, panning and
// the X cursor with the mouse. One class, three source files:
//   xpl_def.cpp       axes, registration of series and markers, auto-scaling, property setters
//   xpl_defPaint.cpp  layout, frame, field, border and the paint pass
//   xpl_defMouse.cpp  zoom, pan, saved ranges and the X cursor

#include "reports/xpl_misc.h"
#include "reports/xpl_scale.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>

class Tbx_XYPlot;
class Tbx_DataSeries;
class Tbx_PlotMarker;

enum Tbx_WhatXAxis { dsxBottom, dsxTop };
enum Tbx_WhatYAxis { dsyLeft, dsyRight };
enum Tbx_WhenDrawMarker { dmBeforeSeries, dmAfterSeries };
enum Tbx_BorderStyle { bs_None, bs_Raised, bs_Lowered, bs_Gutter, bs_BlackRect, bs_BoldRect, bs_FocusRect };
enum Tbx_zpDirections { zpdNone, zpdHorizontal, zpdVertical, zpdBoth };

// The keys and buttons held during a mouse event.
enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = unsigned;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// An axis: a scale that belongs to a plot, with a caption, a margin outside its labels, grid lines across
// the field and a remembered range for unzooming.
class Tbx_Axis : public Tbx_Scale {
public:
    explicit Tbx_Axis(quint32 Flags);
    ~Tbx_Axis() override;

    // Full repaint of the plot with a new layout.
    void Changed();

    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool HasCaption() const { return FHasCaption; }
    // Setting a bound drops its auto flag and the saved range.
    void SetMin(double Value);
    void SetMax(double Value);
    void SetTicksCount(int Value);
    void SetLabelFormat(const QString& Value);
    void SetLineAttr(const Tbx_LineAttr& Value);
    Tbx_LineAttr& GridAttr() { return FGridAttr; }
    const Tbx_LineAttr& GridAttr() const { return FGridAttr; }
    void SetGridAttr(const Tbx_LineAttr& Value);
    bool AutoMin() const { return GetFlag(sfAutoMin); }
    void SetAutoMin(bool V) { SetFlag(sfAutoMin, V); }
    bool AutoMax() const { return GetFlag(sfAutoMax); }
    void SetAutoMax(bool V) { SetFlag(sfAutoMax, V); }
    bool LabelAsDataTime() const { return GetFlag(sfLabelAsDateTime); }
    void SetLabelAsDataTime(bool V) { SetFlag(sfLabelAsDateTime, V); }

    // The first call keeps its range until RestoreRange or until Min or Max is set.
    void SaveRange();
    void RestoreRange();
    bool RangeSaved() const { return FRangeSaved; }
    double SavedMin() const { return FSavedMin; }
    double SavedMax() const { return FSavedMax; }

    // The plot's OnGetTickLabel may replace the scale's label.
    void GetTickLabel(int I, QString& S) override;
    void FlagChanged(int Index, bool Value) override;
    void Assign(const Tbx_Axis& Source);

    Tbx_XYPlot* Plot = nullptr; // not owned

private:
    void HookAttributes();

    int FMargin = 4;
    QString FCaption;
    bool FHasCaption = false;
    Tbx_LineAttr FGridAttr;
    bool FRangeSaved = false;
    double FSavedMin = 0;
    double FSavedMax = 0;
};

class Tbx_XYPlot : public QWidget {
public:
    using TNotifyEvent = std::function<void(Tbx_XYPlot*)>;
    using TGetTickLabelEvent =
        std::function<void(Tbx_Axis* Sender, int LabelNum, double LabelVal, QString& LS)>;
    using TZoomAxisEvent = std::function<void(Tbx_Axis* Sender, double Min, double Max, bool& CanZoom)>;

    explicit Tbx_XYPlot(QWidget* Parent = nullptr);
    ~Tbx_XYPlot() override;

    Tbx_Axis& LeftAxis() { return FLeftAxis; }
    Tbx_Axis& RightAxis() { return FRightAxis; }
    Tbx_Axis& BottomAxis() { return FBottomAxis; }
    Tbx_Axis& TopAxis() { return FTopAxis; }
    void SetLeftAxis(const Tbx_Axis& Value);
    void SetRightAxis(const Tbx_Axis& Value);
    void SetBottomAxis(const Tbx_Axis& Value);
    void SetTopAxis(const Tbx_Axis& Value);
    Tbx_Axis& XAxisOf(Tbx_WhatXAxis Which) { return Which == dsxTop ? FTopAxis : FBottomAxis; }
    Tbx_Axis& YAxisOf(Tbx_WhatYAxis Which) { return Which == dsyRight ? FRightAxis : FLeftAxis; }

    // Read by the series and markers while they draw.
    TRect FieldRect;
    QPainter* DrawCanvas = nullptr;
    int DrawWidth = 180;
    int DrawHeight = 120;

    // Used by series and markers.
    void AddSeries(Tbx_DataSeries* S);
    void RemoveSeries(Tbx_DataSeries* S);
    QList<Tbx_PlotMarker*>& GetMarkerList(Tbx_WhenDrawMarker WhenDraw);
    void AddMarker(Tbx_PlotMarker* M, Tbx_WhenDrawMarker WhenDraw);
    void RemoveMarker(Tbx_PlotMarker* M, Tbx_WhenDrawMarker WhenDraw);
    void SeriesChanged(Tbx_DataSeries* S);
    bool AutoScaleAxis(Tbx_Axis& Axis);
    bool GetSeriesXMin(Tbx_WhatXAxis WhichX, double& V);
    bool GetSeriesXMax(Tbx_WhatXAxis WhichX, double& V);
    bool GetSeriesYMin(Tbx_WhatYAxis WhichY, double& V);
    bool GetSeriesYMax(Tbx_WhatYAxis WhichY, double& V);
    const QList<Tbx_DataSeries*>& SeriesList() const { return FSeriesList; }

    // Everything is drawn anew, with a new layout.
    void Invalidate();
    void InvalidateParts(bool Layout, bool Frame, bool Field);
    void InvalidateFrameAndField();
    void RepaintField() { InvalidateParts(false, false, true); }
    // The whole plot on another canvas of W × H (more than 9 pixels each way).
    void DrawToCanvas(QPainter* Canvas, int W, int H);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor FieldColor() const { return FFieldColor; }
    void SetFieldColor(TColor Value);
    Tbx_BorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(Tbx_BorderStyle Value);
    bool BufferedDisplay() const { return FBuffer != nullptr; }
    void SetBufferedDisplay(bool Value);
    const Tbx_MemBitmap* Buffer() const { return FBuffer.get(); }
    bool LayoutValid() const { return FLayoutValid; }
    bool FrameValid() const { return FFrameValid; }
    bool FieldValid() const { return FFieldValid; }

    TNotifyEvent OnFieldDraw;
    TNotifyEvent OnDrawEnd;
    TGetTickLabelEvent OnGetTickLabel;
    TZoomAxisEvent OnAxisZoom;

    // --- zoom, pan and the X cursor
    Tbx_zpDirections Zoom = zpdBoth;
    Tbx_zpDirections Pan = zpdBoth;
    TShiftState ZoomShiftKeys() const { return FZoomKeys & ~TShiftState(ssLeft); }
    void SetZoomShiftKeys(TShiftState Keys) { FZoomKeys = Keys | ssLeft; }
    TShiftState PanShiftKeys() const { return FPanKeys & ~TShiftState(ssLeft); }
    void SetPanShiftKeys(TShiftState Keys) { FPanKeys = Keys | ssLeft; }
    Qt::CursorShape PanCursor = Qt::ArrowCursor;
    Qt::CursorShape Cursor = Qt::ArrowCursor; // the control's own cursor
    int MouseRect[4] = {};
    quint8 MouseMode = 0; // 0 idle, 1 zoom pressed, 2 zoom dragged, 3 pan pressed, 4 panning

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void SaveRanges();
    void RestoreRanges();
    bool AllRangesSaved() const;
    void ZoomToRect(const TRect& R, Tbx_zpDirections ZoomDirections);
    TRect NormalizeRect(const TRect& R) const;
    void PanAxes();
    // The zoom rectangle and the X cursor invert what lies under them: drawing one twice removes it.
    void DrawZoomRect(const TRect& R);
    bool ZoomRectShown() const { return FZoomRectShown; }
    const TRect& ShownZoomRect() const { return FShownZoomRect; }
    bool XCursorOn() const { return FXCursorOn; }
    void SetXCursorOn(bool Value);
    double XCursorVal() const { return FXCursorVal; }
    void SetXCursorVal(double Value);
    int XCursorPixel() const { return FXCursorPixel; }

protected:
    virtual void DoDrawEnd();
    virtual void DoFieldDraw();

    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void CalcLayout(int CharWidth, int TextHeight);
    void CreateRotatedFont();
    void DrawFrame();
    void FillOutside();
    void DrawAxes();
    void DrawBorder();
    void DrawField();
    void DrawFieldAndGrid();
    void DrawAll();
    void PrepareCanvas();
    void UpdateBuffer();
    void ShowXCursor(QPainter& Window);
    void DrawOverlays(QPainter& Window);
    void UpdateColumn(int X);
    void UpdateRectOutline(const TRect& R);
    void ZoomAxis(Tbx_Axis& Axis, int P1, int P2);
    static TShiftState ShiftOf(const QMouseEvent& Event);

    Tbx_Axis FLeftAxis{1};
    Tbx_Axis FRightAxis{57};
    Tbx_Axis FBottomAxis{0};
    Tbx_Axis FTopAxis{56};
    std::unique_ptr<Tbx_MemBitmap> FBuffer;
    QFont FRotatedFont;
    Tbx_BorderStyle FBorderStyle = bs_None;
    TColor FColor = clBtnFace;
    TColor FFieldColor = clWhite;
    QList<Tbx_DataSeries*> FSeriesList;
    QList<Tbx_PlotMarker*> FMarkersBefore;
    QList<Tbx_PlotMarker*> FMarkersAfter;
    TShiftState FZoomKeys = ssShift | ssLeft;
    TShiftState FPanKeys = ssCtrl | ssLeft;
    bool FXCursorOn = false;
    double FXCursorVal = 0;
    int FXCursorPixel = 0;
    bool FZoomRectShown = false;
    TRect FShownZoomRect;
    bool FLayoutValid = false;
    bool FFieldValid = false;
    bool FFrameValid = false;
};

// Something drawn on the field before or after the series.
class Tbx_PlotMarker : public QObject {
public:
    explicit Tbx_PlotMarker(QObject* Owner = nullptr) : QObject(Owner) {}
    ~Tbx_PlotMarker() override;

    Tbx_XYPlot* Plot() const { return FPlot; }
    void SetPlot(Tbx_XYPlot* Value);
    Tbx_WhenDrawMarker WhenDraw() const { return FWhenDraw; }
    void SetWhenDraw(Tbx_WhenDrawMarker Value);
    Tbx_WhatXAxis XAxis() const { return FXAxis; }
    void SetXAxis(Tbx_WhatXAxis Value);
    Tbx_WhatYAxis YAxis() const { return FYAxis; }
    void SetYAxis(Tbx_WhatYAxis Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    Tbx_Axis* XAxisObj() const { return FXAxisObj; }
    Tbx_Axis* YAxisObj() const { return FYAxisObj; }

    // Paints on the plot's DrawCanvas.
    virtual void Draw() = 0;

private:
    friend class Tbx_XYPlot;
    void PlotFreed();

    Tbx_XYPlot* FPlot = nullptr;
    Tbx_WhenDrawMarker FWhenDraw = dmBeforeSeries;
    Tbx_WhatXAxis FXAxis = dsxBottom;
    Tbx_WhatYAxis FYAxis = dsyLeft;
    bool FVisible = true;
    Tbx_Axis* FXAxisObj = nullptr;
    Tbx_Axis* FYAxisObj = nullptr;
};

// A series of data on a plot; the plot never owns it.
class Tbx_DataSeries : public QObject {
public:
    explicit Tbx_DataSeries(QObject* Owner = nullptr) : QObject(Owner) {}
    ~Tbx_DataSeries() override;

    Tbx_XYPlot* Plot() const { return FPlot; }
    void SetPlot(Tbx_XYPlot* Value);
    Tbx_WhatXAxis XAxis() const { return FXAxis; }
    void SetXAxis(Tbx_WhatXAxis Value);
    Tbx_WhatYAxis YAxis() const { return FYAxis; }
    void SetYAxis(Tbx_WhatYAxis Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    const QString& Legend() const { return FLegend; }
    void SetLegend(const QString& Value);

    virtual void LegendChanged() {}
    virtual void Draw() = 0;
    // Each true when V holds the extent.
    virtual bool GetXMin(double& V) = 0;
    virtual bool GetXMax(double& V) = 0;
    virtual bool GetYMin(double& V) = 0;
    virtual bool GetYMax(double& V) = 0;
    virtual void DrawLegendSample(QPainter& Canvas, const TRect& R);

    // 0: the data changed (re-scale and repaint); 1: the look changed (repaint the field).
    void DataChanged(int What);

protected:
    bool FActive = false;

private:
    friend class Tbx_XYPlot;
    void PlotFreed() { FPlot = nullptr; }

    Tbx_XYPlot* FPlot = nullptr;
    Tbx_WhatXAxis FXAxis = dsxBottom;
    Tbx_WhatYAxis FYAxis = dsyLeft;
    QString FLegend;
};
