/*
 * Keeps the look of a series' points and turns it into a painter's pen and brush. A setter
 * compares the adjusted value with the stored one first and calls OnChange only on a difference,
 * so setting the same value again causes no repaint.
 */
#include "reports/xpl_data.h"

#include <QPainter>
#include <algorithm>

void Tbx_PointAttr::Changed() {
    if (OnChange)
        OnChange(this);
}

void Tbx_PointAttr::SetColor(TColor Value) {
    if (Value == FColor)
        return;
    FColor = Value;
    Changed();
}

void Tbx_PointAttr::SetStyle(Qt::BrushStyle Value) {
    if (Value == FStyle)
        return;
    FStyle = Value;
    Changed();
}

void Tbx_PointAttr::SetKind(TPointKind Value) {
    if (Value == FKind)
        return;
    FKind = Value;
    Changed();
}

void Tbx_PointAttr::SetVisible(bool Value) {
    if (Value == FVisible)
        return;
    FVisible = Value;
    Changed();
}

void Tbx_PointAttr::SetBorderColor(TColor Value) {
    if (Value == FBorderColor)
        return;
    FBorderColor = Value;
    Changed();
}

void Tbx_PointAttr::SetBorderWidth(int Value) {
    // A negative width becomes 1 and is then capped by the left and top halves: with both at 2, a
    // width of 5 is stored as 2.
    if (Value < 0)
        Value = 1;
    Value = std::min({Value, LeftHalf, TopHalf});
    if (Value == FBorderWidth)
        return;
    FBorderWidth = Value;
    Changed();
}

void Tbx_PointAttr::SetHSize(int Value) {
    if (Value < 0)
        Value = 1;
    // The halves differ by one: 10 gives 5 and 6. Reading back 11 gives the same halves, so Assign
    // copies sizes exactly.
    const int low = Value / 2;
    if (low == LeftHalf)
        return;
    LeftHalf = low;
    RightHalf = low + 1;
    Changed();
}

void Tbx_PointAttr::SetVSize(int Value) {
    if (Value < 0)
        Value = 1;
    const int low = Value / 2;
    if (low == TopHalf)
        return;
    TopHalf = low;
    BottomHalf = low + 1;
    Changed();
}

void Tbx_PointAttr::Assign(const Tbx_PointAttr& Source) {
    SetKind(Source.FKind);
    SetVisible(Source.FVisible);
    SetHSize(Source.HSize());
    SetVSize(Source.VSize());
    SetColor(Source.FColor);
    SetStyle(Source.FStyle);
}

void Tbx_PointAttr::SetPen(QPainter& Canvas) const {
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any painter scaling.
    Canvas.setPen(QPen(ToQColor(FBorderColor), FBorderWidth <= 1 ? 0 : FBorderWidth, Qt::SolidLine,
                       Qt::SquareCap, Qt::MiterJoin));
}

void Tbx_PointAttr::SetBrush(QPainter& Canvas) const {
    Canvas.setBrush(QBrush(ToQColor(FColor), FStyle));
}
