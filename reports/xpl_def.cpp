/*
 * Keeps a plot, its four axes, its series and its markers linked, and decides how much must be
 * drawn again after a change. Series and markers register themselves through SetPlot and leave in
 * their destructors; the plot holds plain pointers and clears their back links when it goes first.
 * A change in a series runs through SeriesChanged to AutoScaleAxis, which asks the active series
 * for their extents and may move the axis range. Setters only clear the layout, frame and field
 * flags and request an update; nothing is painted here.
 */
#include "reports/xpl_def.h"

#include <algorithm>

// --- axis

Tbx_Axis::Tbx_Axis(quint32 Flags) : Tbx_Scale(Flags) {
    FGridAttr.SetColor(clGray);
    FGridAttr.SetVisible(false);
    // Hooked last, so the two grid settings above raise no event.
    HookAttributes();
}

Tbx_Axis::~Tbx_Axis() {
    FGridAttr.OnChange = nullptr;
    FLineAttr.OnChange = nullptr;
}

// A change to the axis line redraws the whole plot, while a change to the grid needs only the
// field. Both handlers capture this axis, which is why the destructor clears them and Assign sets
// them again.
void Tbx_Axis::HookAttributes() {
    FLineAttr.OnChange = [this](Tbx_CustomLineAttr*) { Changed(); };
    FGridAttr.OnChange = [this](Tbx_CustomLineAttr*) {
        if (Plot)
            Plot->RepaintField();
    };
}

void Tbx_Axis::Changed() {
    if (Plot)
        Plot->Invalidate();
}

void Tbx_Axis::SetMargin(int Value) {
    if (Value == FMargin)
        return;
    FMargin = Value;
    Changed();
}

void Tbx_Axis::SetCaption(const QString& Value) {
    if (Value == FCaption)
        return;
    FCaption = Value;
    // A caption made only of spaces or control characters is stored but counts as no caption.
    FHasCaption = std::any_of(Value.begin(), Value.end(), [](QChar c) { return c.unicode() > 32; });
    Changed();
}

void Tbx_Axis::SetMin(double Value) {
    // The bit is cleared directly, so no auto-scaling starts here and overwrites the bound being
    // set. Note that SetMinMax takes the maximum first.
    FSFlags &= ~(1u << sfAutoMin);
    FRangeSaved = false;
    if (Value != FMin) {
        SetMinMax(FMax, Value);
        Changed();
    }
}

void Tbx_Axis::SetMax(double Value) {
    FSFlags &= ~(1u << sfAutoMax);
    FRangeSaved = false;
    if (Value != FMax) {
        SetMinMax(Value, FMin);
        Changed();
    }
}

void Tbx_Axis::SetTicksCount(int Value) {
    // Clamped before the comparison, so a request beyond MaxTicks changes nothing once the count
    // is at the limit.
    Value = std::clamp(Value, 0, MaxTicks);
    if (Value == FTicksCount)
        return;
    FTicksCount = Value;
    CalcTicks();
    CalcTickPixels();
    Changed();
}

void Tbx_Axis::SetLabelFormat(const QString& Value) {
    if (Value == FLabelFormat)
        return;
    FLabelFormat = Value;
    Changed();
}

void Tbx_Axis::SetLineAttr(const Tbx_LineAttr& Value) {
    if (!FLineAttr.IsEqual(Value))
        FLineAttr.Assign(Value);
}

void Tbx_Axis::SetGridAttr(const Tbx_LineAttr& Value) {
    if (!FGridAttr.IsEqual(Value))
        FGridAttr.Assign(Value);
}

void Tbx_Axis::SaveRange() {
    // Later calls are ignored so that repeated zooming returns to the start: from 0..100 to 20..40
    // to 25..30, RestoreRange gives 0..100 again.
    if (FRangeSaved)
        return;
    FSavedMin = FMin;
    FSavedMax = FMax;
    FRangeSaved = true;
}

void Tbx_Axis::RestoreRange() {
    if (!FRangeSaved)
        return;
    // Only the range is put back; the auto flags stay as they are and the repaint is left to the
    // caller.
    SetMinMax(FSavedMax, FSavedMin);
    FRangeSaved = false;
}

void Tbx_Axis::GetTickLabel(int I, QString& S) {
    Tbx_Scale::GetTickLabel(I, S);
    if (Plot && Plot->OnGetTickLabel)
        Plot->OnGetTickLabel(this, I, GetTickValue(I), S);
}

void Tbx_Axis::FlagChanged(int Index, bool) {
    switch (Index) {
    case sfInversed:
        // The pixel factor comes first because reversing the axis changes how values map to
        // pixels; the ticks and their pixel positions follow.
        CalcPixelFactor();
        CalcTicks();
        CalcTickPixels();
        Changed();
        break;
    case sfNoTickLines:
    case sfNoTicksLabel:
    case sfTicksEven:
        CalcTicks();
        CalcTickPixels();
        Changed();
        break;
    case sfAutoMin:
    case sfAutoMax:
        // Reached when an auto flag is switched off as well; with both off AutoScaleAxis returns
        // false and nothing is redrawn.
        if (Plot && Plot->AutoScaleAxis(*this))
            Plot->Invalidate();
        break;
    default:
        Changed();
    }
}

// Plot is not copied, so the axis stays with its own plot. The remembered zoom range is dropped
// because it belonged to the settings being replaced.
void Tbx_Axis::Assign(const Tbx_Axis& Source) {
    FSFlags = Source.FSFlags;
    FLineX = Source.FLineX;
    FLineY = Source.FLineY;
    FLineLength = Source.FLineLength;
    FTicksCount = Source.FTicksCount;
    FLabelFormat = Source.FLabelFormat;
    FMargin = Source.FMargin;
    FCaption = Source.FCaption;
    FHasCaption = Source.FHasCaption;
    FRangeSaved = false;
    SetMinMax(Source.FMax, Source.FMin);
    FLineAttr.Assign(Source.FLineAttr);
    FGridAttr.Assign(Source.FGridAttr);
    HookAttributes();
}

// --- plot: construction, series and markers, auto-scaling, properties

Tbx_XYPlot::Tbx_XYPlot(QWidget* Parent) : QWidget(Parent) {
    // Every pixel is painted by the plot: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The axes have no Plot yet, so these changes reach the grid handler without asking for a
    // repaint of a plot still under construction.
    FLeftAxis.GridAttr().SetVisible(true);
    FBottomAxis.GridAttr().SetVisible(true);
    for (Tbx_Axis* axis : {&FLeftAxis, &FRightAxis, &FBottomAxis, &FTopAxis})
        axis->Plot = this;
    resize(180, 120);
    CreateRotatedFont();
}

// Series and markers may outlive the plot, so their back pointers are cleared; otherwise their
// destructors would call into a freed object. PlotFreed leaves the lists alone, which keeps these
// loops valid. The axes are members destroyed after this body and lose their link too.
Tbx_XYPlot::~Tbx_XYPlot() {
    for (Tbx_DataSeries* s : FSeriesList)
        s->PlotFreed();
    for (Tbx_PlotMarker* m : FMarkersBefore + FMarkersAfter)
        m->PlotFreed();
    for (Tbx_Axis* axis : {&FLeftAxis, &FRightAxis, &FBottomAxis, &FTopAxis})
        axis->Plot = nullptr;
}

void Tbx_XYPlot::SetLeftAxis(const Tbx_Axis& Value) {
    if (&Value != &FLeftAxis)
        FLeftAxis.Assign(Value);
}
void Tbx_XYPlot::SetRightAxis(const Tbx_Axis& Value) {
    if (&Value != &FRightAxis)
        FRightAxis.Assign(Value);
}
void Tbx_XYPlot::SetBottomAxis(const Tbx_Axis& Value) {
    if (&Value != &FBottomAxis)
        FBottomAxis.Assign(Value);
}
void Tbx_XYPlot::SetTopAxis(const Tbx_Axis& Value) {
    if (&Value != &FTopAxis)
        FTopAxis.Assign(Value);
}

void Tbx_XYPlot::AddSeries(Tbx_DataSeries* S) {
    if (!S)
        return;
    // Adding a series twice keeps one entry. An inactive one is listed without a repaint, as it
    // has no part in the scaling until SetActive.
    if (!FSeriesList.contains(S))
        FSeriesList.append(S);
    if (S->Active())
        SeriesChanged(S);
}

void Tbx_XYPlot::RemoveSeries(Tbx_DataSeries* S) {
    // Taken off the list before the rescale, so its extents no longer count. This also matters
    // when the call comes from the base destructor, where the extent methods of the derived class
    // can no longer be called.
    FSeriesList.removeOne(S);
    if (S && S->Active())
        SeriesChanged(S);
}

QList<Tbx_PlotMarker*>& Tbx_XYPlot::GetMarkerList(Tbx_WhenDrawMarker WhenDraw) {
    return WhenDraw == dmAfterSeries ? FMarkersAfter : FMarkersBefore;
}

void Tbx_XYPlot::AddMarker(Tbx_PlotMarker* M, Tbx_WhenDrawMarker WhenDraw) {
    if (!M)
        return;
    QList<Tbx_PlotMarker*>& list = GetMarkerList(WhenDraw);
    if (!list.contains(M))
        list.append(M);
    if (M->Visible())
        RepaintField();
}

void Tbx_XYPlot::RemoveMarker(Tbx_PlotMarker* M, Tbx_WhenDrawMarker WhenDraw) {
    // WhenDraw must name the list the marker is in, otherwise it stays registered.
    GetMarkerList(WhenDraw).removeOne(M);
    if (M && M->Visible())
        RepaintField();
}

void Tbx_XYPlot::SeriesChanged(Tbx_DataSeries* S) {
    if (!S)
        return;
    // Both results are computed before they are tested; a direct || would skip the Y axis whenever
    // the X axis was scaled.
    const bool x = AutoScaleAxis(XAxisOf(S->XAxis()));
    const bool y = AutoScaleAxis(YAxisOf(S->YAxis()));
    if (x || y)
        Invalidate();
    else
        RepaintField();
}

// Returns true when an automatic bound was found in the data, even if the range ends up the same.
// A bound without its auto flag is never moved.
bool Tbx_XYPlot::AutoScaleAxis(Tbx_Axis& Axis) {
    if (!Axis.AutoMin() && !Axis.AutoMax())
        return false;
    double min = Axis.Min();
    double max = Axis.Max();
    bool foundMin = false;
    bool foundMax = false;
    if (&Axis == &FLeftAxis || &Axis == &FRightAxis) {
        const Tbx_WhatYAxis which = &Axis == &FLeftAxis ? dsyLeft : dsyRight;
        foundMin = Axis.AutoMin() && GetSeriesYMin(which, min);
        foundMax = Axis.AutoMax() && GetSeriesYMax(which, max);
    } else {
        const Tbx_WhatXAxis which = &Axis == &FBottomAxis ? dsxBottom : dsxTop;
        foundMin = Axis.AutoMin() && GetSeriesXMin(which, min);
        foundMax = Axis.AutoMax() && GetSeriesXMax(which, max);
    }
    if (!foundMin && !foundMax)
        return false;
    if (!foundMin)
        min = Axis.Min();
    if (!foundMax)
        max = Axis.Max();
    // The margin is 2.5% of the span and goes only to the bounds that were found. Data 0..200 with
    // both flags gives -5..205; with a fixed minimum of 0 and only the maximum automatic it gives
    // 0..205. As found bounds start from the data, the margin does not build up over repeated
    // calls.
    const double pad = (max - min) * 0.025;
    if (foundMin)
        min -= pad;
    if (foundMax)
        max += pad;
    if (min != Axis.Min() || max != Axis.Max())
        Axis.SetMinMax(max, min);
    return true;
}

namespace {

// The extent of the active series on one axis: the smallest (Lower) or largest value any of them gives.
template <class OnAxis, class Extent>
bool SeriesExtent(const QList<Tbx_DataSeries*>& List, OnAxis onAxis, Extent extent, bool Lower, double& V) {
    bool found = false;
    for (Tbx_DataSeries* s : List) {
        double v = 0;
        if (!s->Active() || !onAxis(*s) || !extent(*s, v))
            continue;
        // The first extent replaces whatever V held, so an axis can shrink as well as grow: at a
        // current maximum of 100, data up to 50 gives 50. V is untouched when no series qualifies.
        if (!found || (Lower ? v < V : v > V))
            V = v;
        found = true;
    }
    return found;
}

} // namespace

bool Tbx_XYPlot::GetSeriesXMin(Tbx_WhatXAxis WhichX, double& V) {
    return SeriesExtent(
        FSeriesList, [&](Tbx_DataSeries& s) { return s.XAxis() == WhichX; },
        [](Tbx_DataSeries& s, double& v) { return s.GetXMin(v); }, true, V);
}
bool Tbx_XYPlot::GetSeriesXMax(Tbx_WhatXAxis WhichX, double& V) {
    return SeriesExtent(
        FSeriesList, [&](Tbx_DataSeries& s) { return s.XAxis() == WhichX; },
        [](Tbx_DataSeries& s, double& v) { return s.GetXMax(v); }, false, V);
}
bool Tbx_XYPlot::GetSeriesYMin(Tbx_WhatYAxis WhichY, double& V) {
    return SeriesExtent(
        FSeriesList, [&](Tbx_DataSeries& s) { return s.YAxis() == WhichY; },
        [](Tbx_DataSeries& s, double& v) { return s.GetYMin(v); }, true, V);
}
bool Tbx_XYPlot::GetSeriesYMax(Tbx_WhatYAxis WhichY, double& V) {
    return SeriesExtent(
        FSeriesList, [&](Tbx_DataSeries& s) { return s.YAxis() == WhichY; },
        [](Tbx_DataSeries& s, double& v) { return s.GetYMax(v); }, false, V);
}

void Tbx_XYPlot::Invalidate() {
    // Qt merges pending update requests, so a run of property changes usually ends in one paint.
    FLayoutValid = FFrameValid = FFieldValid = false;
    update();
}

// Flags are only cleared here, never set, so a field repaint cannot cancel a full redraw that is
// still waiting.
void Tbx_XYPlot::InvalidateParts(bool Layout, bool Frame, bool Field) {
    if (Layout)
        FLayoutValid = false;
    if (Frame)
        FFrameValid = false;
    if (Field)
        FFieldValid = false;
    update();
}

void Tbx_XYPlot::InvalidateFrameAndField() {
    // Requests no paint; the caller has to call update itself.
    FFrameValid = FFieldValid = false;
}

void Tbx_XYPlot::SetColor(TColor Value) {
    if (Value == FColor)
        return;
    FColor = Value;
    Invalidate();
}

void Tbx_XYPlot::SetFieldColor(TColor Value) {
    if (Value == FFieldColor)
        return;
    FFieldColor = Value;
    RepaintField();
}

void Tbx_XYPlot::SetBorderStyle(Tbx_BorderStyle Value) {
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    if (BufferedDisplay())
        InvalidateFrameAndField();
    // Drawn at the next paint: a widget paints only inside its paint pass.
    update();
}

void Tbx_XYPlot::SetBufferedDisplay(bool Value) {
    if (Value == BufferedDisplay())
        return;
    // The buffer's existence is the property itself. A new one starts at the widget's current size
    // and holds no picture yet, hence the full invalidation below.
    if (Value)
        FBuffer = std::make_unique<Tbx_MemBitmap>(width(), height());
    else
        FBuffer.reset();
    Invalidate();
}

// --- marker and series base

Tbx_PlotMarker::~Tbx_PlotMarker() {
    if (FPlot)
        FPlot->RemoveMarker(this, FWhenDraw);
}

void Tbx_PlotMarker::PlotFreed() {
    FPlot = nullptr;
    FXAxisObj = FYAxisObj = nullptr;
}

void Tbx_PlotMarker::SetPlot(Tbx_XYPlot* Value) {
    if (Value == FPlot)
        return;
    // The old plot is left first, while FWhenDraw still names the right list. The axis pointers
    // are cached for drawing and must follow every change of plot or axis; without a plot they are
    // null.
    if (FPlot)
        FPlot->RemoveMarker(this, FWhenDraw);
    FPlot = Value;
    if (FPlot) {
        FXAxisObj = &FPlot->XAxisOf(FXAxis);
        FYAxisObj = &FPlot->YAxisOf(FYAxis);
        FPlot->AddMarker(this, FWhenDraw);
    } else {
        FXAxisObj = FYAxisObj = nullptr;
    }
}

void Tbx_PlotMarker::SetWhenDraw(Tbx_WhenDrawMarker Value) {
    if (Value == FWhenDraw)
        return;
    if (FPlot) {
        // The old value finds the list to leave, so FWhenDraw is updated last. The marker goes to
        // the end of its new list.
        FPlot->GetMarkerList(FWhenDraw).removeOne(this);
        FPlot->GetMarkerList(Value).append(this);
    }
    FWhenDraw = Value;
}

void Tbx_PlotMarker::SetXAxis(Tbx_WhatXAxis Value) {
    if (Value == FXAxis)
        return;
    FXAxis = Value;
    if (FPlot) {
        FXAxisObj = &FPlot->XAxisOf(Value);
        FPlot->RepaintField();
    }
}

void Tbx_PlotMarker::SetYAxis(Tbx_WhatYAxis Value) {
    if (Value == FYAxis)
        return;
    FYAxis = Value;
    if (FPlot) {
        FYAxisObj = &FPlot->YAxisOf(Value);
        FPlot->RepaintField();
    }
}

void Tbx_PlotMarker::SetVisible(bool Value) {
    if (Value == FVisible)
        return;
    FVisible = Value;
    if (FPlot)
        FPlot->RepaintField();
}

Tbx_DataSeries::~Tbx_DataSeries() {
    if (FPlot)
        FPlot->RemoveSeries(this);
}

void Tbx_DataSeries::SetPlot(Tbx_XYPlot* Value) {
    if (Value == FPlot)
        return;
    // The old plot drops the series and rescales without it before the new one takes it in.
    if (FPlot)
        FPlot->RemoveSeries(this);
    FPlot = Value;
    if (FPlot)
        FPlot->AddSeries(this);
}

void Tbx_DataSeries::SetActive(bool Value) {
    if (Value == FActive)
        return;
    FActive = Value;
    // Needed in both directions: a series switched off must also stop stretching the automatic
    // axes.
    if (FPlot)
        FPlot->SeriesChanged(this);
}

void Tbx_DataSeries::SetXAxis(Tbx_WhatXAxis Value) {
    if (Value == FXAxis)
        return;
    FXAxis = Value;
    if (FPlot) {
        // The series has left one axis and joined the other, so both are rescaled. FXAxis is
        // already set because the extent queries select series by it.
        const bool bottom = FPlot->AutoScaleAxis(FPlot->BottomAxis());
        const bool top = FPlot->AutoScaleAxis(FPlot->TopAxis());
        if (bottom || top)
            FPlot->Invalidate();
    }
}

void Tbx_DataSeries::SetYAxis(Tbx_WhatYAxis Value) {
    if (Value == FYAxis)
        return;
    FYAxis = Value;
    if (FPlot) {
        // As for X, both calls run before the test so that neither axis is skipped.
        const bool left = FPlot->AutoScaleAxis(FPlot->LeftAxis());
        const bool right = FPlot->AutoScaleAxis(FPlot->RightAxis());
        if (left || right)
            FPlot->Invalidate();
    }
}

void Tbx_DataSeries::SetLegend(const QString& Value) {
    if (Value == FLegend)
        return;
    FLegend = Value;
    LegendChanged();
}

void Tbx_DataSeries::DrawLegendSample(QPainter&, const TRect&) {}

void Tbx_DataSeries::DataChanged(int What) {
    // An inactive series can be filled without any repaint; SetActive rescales when it is switched
    // on. Values of What other than 0 and 1 do nothing.
    if (!FActive || !FPlot)
        return;
    if (What == 0)
        FPlot->SeriesChanged(this);
    else if (What == 1)
        FPlot->RepaintField();
}
