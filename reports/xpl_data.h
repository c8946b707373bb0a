#pragma once

// How the points of a series look: a kind, an odd size, a fill and a border.

#include "reports/xpl_misc.h"

#include <functional>

class QPainter;

enum TPointKind { ptRectangle, ptEllipse, ptDiamond, ptCross, ptCustom, ptTriangle, ptDownTriangle };

class Tbx_PointAttr {
public:
    // The fill, as a brush carries it.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Qt::BrushStyle Style() const { return FStyle; }
    void SetStyle(Qt::BrushStyle Value);

    TPointKind Kind() const { return FKind; }
    void SetKind(TPointKind Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    int BorderWidth() const { return FBorderWidth; }
    // Never more than half the point's size.
    void SetBorderWidth(int Value);
    // The drawn size is always odd: 10 becomes 11, 0 becomes 1.
    int HSize() const { return LeftHalf + RightHalf; }
    void SetHSize(int Value);
    int VSize() const { return TopHalf + BottomHalf; }
    void SetVSize(int Value);

    // Kind, visibility, sizes and fill; the border stays.
    void Assign(const Tbx_PointAttr& Source);
    void SetPen(QPainter& Canvas) const;
    void SetBrush(QPainter& Canvas) const;

    int LeftHalf = 2;
    int TopHalf = 2;
    int RightHalf = 3;
    int BottomHalf = 3;

    std::function<void(Tbx_PointAttr*)> OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    Qt::BrushStyle FStyle = Qt::SolidPattern;
    TPointKind FKind = ptRectangle;
    bool FVisible = false;
    int FBorderWidth = 1;
    TColor FBorderColor = clBlack;
};
